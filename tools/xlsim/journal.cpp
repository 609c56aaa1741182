#include "journal.h"

#include <cstdio>
#include <fstream>

namespace xlsim {

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char u[8];
                    std::snprintf(u, sizeof u, "\\u%04x", c);
                    out += u;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

JsonLine& JsonLine::raw(std::string_view key, std::string_view json) {
    if (!body_.empty()) body_ += ",";
    body_ += jsonString(key);
    body_ += ":";
    body_ += json;
    return *this;
}

void appendLine(const std::filesystem::path& folder, const std::string& line) {
    std::ofstream out(folder / kJournalFile, std::ios::binary | std::ios::app);
    out << line << "\n";
}

}  // namespace xlsim
