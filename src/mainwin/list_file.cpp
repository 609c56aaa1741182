#include "mainwin/list_file.h"

#include <string_view>

#include "base/cp932.h"
#include "base/files.h"
#include "base/lines.h"
#include "base/utf8.h"

namespace mainwin {

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";
}  // namespace

void writeListFile(const std::filesystem::path& file, const std::vector<std::string>& drawings) {
    std::string bytes(kBom);
    for (const std::string& drawing : drawings) bytes += drawing + "\r\n";
    base::writeFileAtomically(file, bytes);
}

std::vector<std::string> readListFile(const std::filesystem::path& file) {
    const std::string bytes = base::readFileOrThrow(file);
    std::string text;
    if (bytes.starts_with(kBom)) text = bytes.substr(kBom.size());
    else if (base::isValidUtf8(bytes)) text = bytes;
    else text = base::fromCp932(bytes);

    std::vector<std::string> out;
    for (const std::string& line : base::splitLines(text)) {
        std::string path = base::trimRight(line);
        if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
            path = path.substr(1, path.size() - 2);
        if (!path.empty()) out.push_back(std::move(path));
    }
    return out;
}

}  // namespace mainwin
