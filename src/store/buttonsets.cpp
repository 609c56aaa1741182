#include "store/buttonsets.h"

#include <system_error>

#include "base/files.h"
#include "base/utf8.h"

namespace fs = std::filesystem;

namespace store {

namespace {
constexpr char kSetExtension[] = ".ini";
}  // namespace

fs::path buttonSetFolder(const fs::path& programFolder) { return programFolder / kButtonSetFolderName; }

fs::path buttonSetPath(const fs::path& programFolder, std::string_view name) {
    const std::string fileName = std::string(name) + kSetExtension;
    const fs::path exact = buttonSetFolder(programFolder) / base::pathFromUtf8(fileName);
#ifndef _WIN32
    // Windows matches file names without regard to case ("Base" is base.ini); do the same here.
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    for (fs::directory_iterator it(buttonSetFolder(programFolder), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (base::equalsNoCase(base::pathToUtf8(it->path().filename()), fileName)) return it->path();
    }
#endif
    return exact;
}

std::vector<std::string> ListButtonSets(const fs::path& programFolder) {
    std::vector<std::string> sets;
    std::error_code ec;
    fs::directory_iterator it(buttonSetFolder(programFolder), ec);
    if (ec) return sets;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string name = base::pathToUtf8(it->path().filename());
        if (name == kTemplateSetFileName || !name.ends_with(kSetExtension)) continue;
        std::error_code kindError;
        if (it->is_directory(kindError)) continue;
        sets.push_back(name.substr(0, name.size() - std::size(kSetExtension) + 1));
    }
    return sets;
}

}  // namespace store
