#include "store/set_files.h"

#include "base/error.h"
#include "base/files.h"
#include "base/profile.h"
#include "base/utf8.h"
#include "store/buttonsets.h"
#include "store/texts.h"

#include <algorithm>

namespace store {

namespace {

bool badFileNameChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return true;
    for (char bad : std::string_view("\\/:*?\"<>|"))
        if (c == bad) return true;
    return false;
}

// CON, PRN, AUX, NUL, COM1..COM9, LPT1..LPT9, also with an extension ("nul.txt").
bool reservedDeviceName(std::string_view name) {
    std::string stem = base::foldCase(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (const char* device : {"con", "prn", "aux", "nul"})
        if (stem == device) return true;
    if (stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) && stem[3] >= '1' &&
        stem[3] <= '9')
        return true;
    return false;
}

// The set's name is kept in dravex20.ini ("CurrentBtnSet"); a name that does not come back from there
// as written would make the main window fall back to the template.
bool survivesSettingsFile(std::string_view name) {
    base::ProfileDocument doc;
    doc.writeString("s", "k", name);
    return doc.readString("s", "k", "") == name;
}

}  // namespace

bool isSetFileName(std::string_view name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), badFileNameChar) &&
           !reservedDeviceName(name);
}

std::string setNameProblem(std::string_view name) {
    for (char c : name)
        if (badFileNameChar(c)) return kSetNameBadCharText;
    if (reservedDeviceName(name)) return kSetNameReservedText;
    if (!name.empty() && (name.back() == ' ' || name.back() == '.')) return kSetNameEndText;
    if (base::equalsNoCase(name, "base")) return kSetNameTemplateText;
    if (!survivesSettingsFile(name)) return kSetNameNotStorableText;
    return {};
}

void createButtonSet(const std::filesystem::path& programFolder, std::string_view name) {
    const std::filesystem::path from = buttonSetFolder(programFolder) / kTemplateSetFileName;
    const std::optional<std::string> bytes = base::readFileBytes(from);
    if (!bytes) throw base::Error(base::cannotOpenMessage(from));
    std::string text;
    std::size_t start = 0;
    while (start < bytes->size()) {
        std::size_t end = bytes->find('\n', start);
        std::string_view line(bytes->data() + start,
                              (end == std::string::npos ? bytes->size() : end) - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        text.append(line).append("\r\n");
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const std::filesystem::path to = buttonSetPath(programFolder, name);
    try {
        base::writeFileAtomically(to, text);
    } catch (const base::Error&) {
        throw base::Error(base::cannotCreateMessage(to));
    }
}

}  // namespace store
