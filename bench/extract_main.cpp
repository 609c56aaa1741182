// Command-line extraction with dv_archive, for benchmarks and by-hand checks:
//   dv-extract [-x] ARCHIVE DEST
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "archive/archive.h"

int main(int argc, char** argv) {
    archive::ExtractOptions opt;
    int i = 1;
    if (i < argc && std::strcmp(argv[i], "-x") == 0) {
        opt.keepFolders = true;
        ++i;
    }
    if (argc - i != 2) {
        std::fprintf(stderr, "usage: dv-extract [-x] ARCHIVE DEST\n");
        return 2;
    }
    auto report = archive::extractAll(argv[i], argv[i + 1], opt);
    // One write for the whole list, not one or more for each name: the list is not what is timed.
    // The C runtime of Windows writes a text stream line by line (it makes the line ends) and bytes past
    // its buffer one by one: the list goes out in one piece, its line ends already in it.
#ifdef _WIN32
    std::string list;
    for (const auto& f : report.files) list += f.relative.string() + "\r\n";
    _setmode(_fileno(stdout), _O_BINARY);
    for (std::size_t done = 0; done < list.size();) {
        int n = _write(_fileno(stdout), list.data() + done, static_cast<unsigned>(list.size() - done));
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
#else
    for (const auto& f : report.files) std::printf("%s\n", f.relative.string().c_str());
#endif
    std::string text = archive::reportText(report);
    if (!text.empty()) std::fprintf(stderr, "%s\n", text.c_str());
    return report.complete() ? 0 : 1;
}
