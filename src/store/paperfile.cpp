#include "store/paperfile.h"

#include "base/numbers.h"
#include "base/utf8.h"

namespace store {

std::filesystem::path paperFilePath(const std::filesystem::path& programFolder) {
    return programFolder / kPaperFileName;
}

PaperDefinition splitPaperDefinition(std::string_view line) {
    const std::size_t eq = line.rfind('=');
    if (eq == std::string_view::npos) return {"", std::string(line)};
    return {std::string(line.substr(0, eq)), std::string(line.substr(eq + 1))};
}

std::optional<std::string> paperDefinitionLine(std::string_view line) {
    if (base::trim(line).empty()) return std::string(line);
    const PaperDefinition d = splitPaperDefinition(line);
    const std::string name = base::trim(d.name);
    if (name.empty() || line.find('=') == std::string_view::npos) return std::nullopt;
    std::string size = d.size;
    // The window's own hint writes the full-width "ｘ".
    for (const char* other : {"ｘ", "Ｘ", "X"})
        for (std::size_t at; (at = size.find(other)) != std::string::npos;)
            size.replace(at, std::string_view(other).size(), "x");
    const PaperSizeText parts = splitPaperSize(size);
    if (size.find('x') == std::string::npos || !base::tryParseFloat(parts.first) ||
        !base::tryParseFloat(parts.second))
        return std::nullopt;
    return name + "=" + base::trim(parts.first) + "x" + base::trim(parts.second);
}

bool paperDefinitionHasArea(std::string_view definition) {
    if (base::trim(definition).empty()) return true;
    const PaperSizeText parts = splitPaperSize(splitPaperDefinition(definition).size);
    const std::optional<double> first = base::tryParseFloat(parts.first);
    const std::optional<double> second = base::tryParseFloat(parts.second);
    return first && second && *first > 0 && *second > 0;
}

std::vector<std::string> readPaperLines(const base::ProfileDocument& doc, std::string_view section) {
    return doc.readCountedList(section, kPaperCountKey, kPaperKeyPrefix);
}

std::vector<PaperDefinition> readPaperDefinitions(const base::ProfileFile& file) {
    std::vector<PaperDefinition> out;
    for (const auto& line : readPaperLines(file.load(), kPaperSizeSection))
        out.push_back(splitPaperDefinition(line));
    return out;
}

std::vector<std::string> readDevicePapers(const base::ProfileFile& file, std::string_view device) {
    std::vector<std::string> out;
    for (std::string v : readPaperLines(file.load(), device)) {
        if (!v.empty() && v.front() == '"') v.erase(0, 1);
        if (!v.empty() && v.back() == '"') v.pop_back();
        out.push_back(std::move(v));
    }
    return out;
}

namespace {
void writePaperLines(const base::ProfileFile& file, std::string_view section,
                     const std::vector<std::string>& lines) {
    file.update([&](base::ProfileDocument& doc) {
        doc.writeInteger(section, kPaperCountKey, static_cast<int>(lines.size()));
        for (std::size_t n = 0; n < lines.size(); ++n)
            doc.writeString(section, kPaperKeyPrefix + std::to_string(n), lines[n]);
    });
}
}  // namespace

void writePaperDefinitions(const base::ProfileFile& file, const std::vector<std::string>& lines) {
    writePaperLines(file, kPaperSizeSection, lines);
}

void writeDevicePapers(const base::ProfileFile& file, std::string_view device,
                       const std::vector<std::string>& names) {
    writePaperLines(file, device, names);
}

PaperSizeText splitPaperSize(std::string_view size) {
    const std::size_t x = size.find('x');
    if (x == std::string_view::npos) return {"", std::string(size)};
    return {std::string(size.substr(0, x)), std::string(size.substr(x + 1))};
}

PaperSizeNumbers paperSizeNumbers(std::string_view size) {
    const PaperSizeText t = splitPaperSize(size);
    const double first = base::parseFloat(t.first);
    return {first, base::parseFloat(t.second)};
}

}  // namespace store
