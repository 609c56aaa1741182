#include "base/buttonsets.h"

#include <system_error>

#include "base/files.h"

namespace fs = std::filesystem;

namespace base {

fs::path buttonSetFolder(const fs::path& programFolder) { return programFolder / kButtonSetFolderName; }

fs::path buttonSetPath(const fs::path& programFolder, std::string_view name) {
    return buttonSetFolder(programFolder) / pathFromUtf8(std::string(name) + ".ini");
}

std::vector<std::string> ListButtonSets(const fs::path& programFolder) {
    std::vector<std::string> sets;
    std::error_code ec;
    fs::directory_iterator it(buttonSetFolder(programFolder), ec);
    if (ec) return sets;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string name = pathToUtf8(it->path().filename());
        if (name == "." || name == ".." || name == kTemplateSetFileName) continue;
        if (name.find(".ini") == std::string::npos) continue;
        // The last extension goes: "old.ini.bak" is listed as "old.ini".
        sets.push_back(name.substr(0, name.rfind('.')));
    }
    return sets;
}

}  // namespace base
