// Command-line extraction with dv_archive, for benchmarks and by-hand checks:
//   dv-extract [-x] ARCHIVE DEST
#include <cstdio>
#include <cstring>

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
    // One write for the whole list, not one or more for each name: the list is not what is timed.
    static char out[1 << 16];
    std::setvbuf(stdout, out, _IOFBF, sizeof out);
    auto report = archive::extractAll(argv[i], argv[i + 1], opt);
    for (const auto& f : report.files) std::printf("%s\n", f.relative.string().c_str());
    std::string text = archive::reportText(report);
    if (!text.empty()) std::fprintf(stderr, "%s\n", text.c_str());
    return report.complete() ? 0 : 1;
}
