#include "acadsim/engine/journal.h"

#include <cstdio>

#include "acadsim/engine/textutil.h"

namespace acadsim {

std::string escapeInput(std::string_view utf8) {
    std::string out;
    for (char ch : utf8) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case 27: out += "\\e"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02X", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

namespace {
std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}
}  // namespace

std::string jsonLine(const PlotRecord& r) {
    const std::pair<const char*, const std::string*> fields[] = {
        {"drawing", &r.drawing}, {"layout", &r.layout}, {"device", &r.device},
        {"paper", &r.paper},     {"units", &r.units},   {"orientation", &r.orientation},
        {"area", &r.area},       {"scale", &r.scale},   {"offset", &r.offset},
        {"style", &r.style},     {"file", &r.file}};
    std::string out = "{";
    for (const auto& [name, value] : fields) {
        if (out.size() > 1) out += ",";
        out += jsonString(name) + ":" + jsonString(*value);
    }
    return out + "}";
}

void Journal::input(std::string_view utf8) const {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    appendFileBytes(inputPath(), escapeInput(utf8) + "\n");
}

void Journal::plot(const PlotRecord& r) const {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    appendFileBytes(plotPath(), jsonLine(r) + "\n");
}

}  // namespace acadsim
