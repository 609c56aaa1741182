#include "acadsim/engine/settings.h"

#include <algorithm>
#include <regex>

#include "acadsim/engine/textutil.h"
#include "base/cp932.h"
#include "base/profile.h"

namespace acadsim {

namespace {

std::vector<std::string> listOf(std::string_view text) {
    std::vector<std::string> out;
    for (const std::string& item : split(text, '|')) {
        std::string t = trim(item);
        if (!t.empty()) out.push_back(t);
    }
    return out;
}

std::vector<Device> defaultDevices() {
    auto papers = [](std::initializer_list<const char*> names) {
        std::vector<Paper> v;
        for (const char* n : names) v.push_back(paperFromName(n));
        return v;
    };
    return {
        {"DWG To PDF.pc3",
         papers({"ISO full bleed A4 (297.00 x 210.00 mm)", "ISO full bleed A3 (420.00 x 297.00 mm)",
                 "ISO full bleed A2 (594.00 x 420.00 mm)", "ISO full bleed A1 (841.00 x 594.00 mm)",
                 "ISO full bleed A0 (1189.00 x 841.00 mm)"})},
        {"DWF6 ePlot.pc3", papers({"ISO A4 (297.00 x 210.00 mm)", "ISO A3 (420.00 x 297.00 mm)",
                                   "ISO A2 (594.00 x 420.00 mm)", "ISO A1 (841.00 x 594.00 mm)"})},
        {"LBP-A3 Printer", papers({"A4", "A3", "B4"})},
    };
}

struct NamedSize {
    const char* name;
    double w, h;
};
constexpr NamedSize kNamedSizes[] = {{"A0", 841, 1189}, {"A1", 594, 841}, {"A2", 420, 594}, {"A3", 297, 420},
                                     {"A4", 210, 297},  {"B4", 257, 364}, {"B5", 182, 257}};

std::optional<std::pair<double, double>> parseSize(std::string_view text) {
    auto parts = split(text, 'x');
    if (parts.size() != 2) return std::nullopt;
    auto w = parseNumber(parts[0]), h = parseNumber(parts[1]);
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return std::pair{*w, *h};
}

}  // namespace

Paper paperFromName(std::string name) {
    Paper p;
    p.name = name;
    static const std::regex dims(
        R"((\d+(?:\.\d+)?)\s*[xX]\s*(\d+(?:\.\d+)?)\s*(mm|MM|in|Inches|inches|インチ)?)");
    std::smatch m;
    if (std::regex_search(name, m, dims)) {
        double w = parseNumber(m[1].str()).value_or(0), h = parseNumber(m[2].str()).value_or(0);
        double unit = (m[3].matched && m[3].str() != "mm" && m[3].str() != "MM") ? 25.4 : 1.0;
        if (w > 0 && h > 0) {
            p.widthMm = w * unit;
            p.heightMm = h * unit;
            return p;
        }
    }
    static const std::regex iso(R"((?:^|[^A-Za-z0-9])([AB][0-5])(?:$|[^0-9]))");
    if (std::regex_search(name, m, iso)) {
        for (const NamedSize& s : kNamedSizes)
            if (m[1].str() == s.name) {
                p.widthMm = s.w;
                p.heightMm = s.h;
            }
    }
    return p;
}

Settings::Settings()
    : fonts{"txt.shx",     "simplex.shx",  "romans.shx",   "romanc.shx",   "isocp.shx", "bigfont.shx",
            "extfont.shx", "extfont2.shx", "msgothic.ttc", "msmincho.ttc", "arial.ttf"},
      shapes{"ltypeshp.shx"},
      plotStyles{"acad.ctb", "monochrome.ctb", "Grayscale.ctb", "Screening 50%.ctb", "acad.stb"},
      devices(defaultDevices()) {}

Settings parseSettings(std::string_view iniBytes) {
    // The profile reader takes CP932; a file written in UTF-8 is turned into CP932 first.
    if (iniBytes.substr(0, 3) == "\xEF\xBB\xBF") iniBytes.remove_prefix(3);
    std::string cp932 = isValidUtf8(iniBytes) ? base::toCp932(iniBytes) : std::string(iniBytes);
    base::ProfileDocument ini = base::ProfileDocument::parse(cp932);
    auto text = [&](std::string_view section, std::string_view key) {
        return ini.readString(section, key, "");
    };

    Settings s;
    s.generation = text("acadsim", "Generation") == "2000" ? Generation::Acad2000 : Generation::Acad2004;
    s.fullProduct = text("acadsim", "Product") == "AutoCAD";
    s.journalDir = text("acadsim", "JournalDir");
    int combo = ini.readInteger("acadsim", "SaveDialogCombo", 0);
    s.saveDialogCombo = combo == 1 ? ComboMode::Always : combo == 2 ? ComboMode::Alternate : ComboMode::Never;

    auto delay = [&](const char* key) { return std::max(0, ini.readInteger("Delays", key, 0)); };
    s.delays = {delay("Startup"), delay("Open"), delay("Save"), delay("Plot"), delay("Variable")};

    s.faults.startWithoutWindows = ini.readBool("Faults", "StartWithoutWindows", false);
    s.faults.noHistoryBox = ini.readBool("Faults", "NoHistoryBox", false);
    s.faults.hungMainWindow = ini.readBool("Faults", "HungMainWindow", false);
    s.faults.exitInCommand = std::max(0, ini.readInteger("Faults", "ExitInCommand", 0));
    s.faults.hangAtCommand = std::max(0, ini.readInteger("Faults", "HangAtCommand", 0));
    s.faults.hangForMs = std::max(0, ini.readInteger("Faults", "HangFor", 0));
    s.faults.refusedDrawings = listOf(text("Faults", "RefuseDrawings"));
    s.faults.dialogDrawings = listOf(text("Faults", "DialogOnOpen"));
    s.faults.exitDrawings = listOf(text("Faults", "ExitOnOpen"));
    s.faults.hangDrawings = listOf(text("Faults", "HangOnOpen"));
    s.faults.failingDevices = listOf(text("Faults", "PlotFails"));
    s.faults.refuseLimits = ini.readBool("Faults", "RefuseLimits", false);

    if (ini.hasKey("Support", "Fonts")) s.fonts = listOf(text("Support", "Fonts"));
    if (ini.hasKey("Support", "Shapes")) s.shapes = listOf(text("Support", "Shapes"));
    if (ini.hasKey("Support", "PlotStyles")) s.plotStyles = listOf(text("Support", "PlotStyles"));

    // [Device1], [Device2], ... in the order of their numbers.
    std::vector<std::pair<long, Device>> devices;
    for (const std::string& section : ini.sectionNames()) {
        if (section.size() <= 6 || !equalsNoCase(section.substr(0, 6), "Device")) continue;
        auto number = parseInteger(section.substr(6));
        if (!number) continue;
        Device d;
        d.name = text(section, "Name");
        if (d.name.empty()) continue;
        d.listHeading = ini.readInteger(section, "ListHeading", 1) != 0;
        std::vector<std::pair<long, Paper>> papers;
        for (const auto& [key, value] : ini.readSection(section)) {
            if (key.size() <= 5 || !equalsNoCase(key.substr(0, 5), "Paper") || value.empty()) continue;
            auto n = parseInteger(key.substr(5));
            if (!n) continue;
            Paper p = paperFromName(value);
            if (auto size = parseSize(text(section, "Size" + std::to_string(*n)))) {
                p.widthMm = size->first;
                p.heightMm = size->second;
            }
            papers.emplace_back(*n, p);
        }
        std::stable_sort(papers.begin(), papers.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [n, p] : papers) d.papers.push_back(p);
        devices.emplace_back(*number, d);
    }
    if (!devices.empty()) {
        std::stable_sort(devices.begin(), devices.end(), [](auto& a, auto& b) { return a.first < b.first; });
        s.devices.clear();
        for (auto& [n, d] : devices) s.devices.push_back(d);
    }
    return s;
}

Settings loadSettings(const std::filesystem::path& iniFile) {
    auto bytes = readFileBytes(iniFile);
    return bytes ? parseSettings(*bytes) : Settings();
}

}  // namespace acadsim
