#include "archive/names.h"

#include <array>

namespace archive {
namespace {

bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool isTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// True when bytes[i] starts a double-byte character.
bool isPairAt(std::string_view bytes, std::size_t i) {
    return i + 1 < bytes.size() && isLeadByte(static_cast<unsigned char>(bytes[i])) &&
           isTrailByte(static_cast<unsigned char>(bytes[i + 1]));
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

bool isReservedDeviceName(std::string_view name) {
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    for (std::string_view r : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (equalsNoCase(base, r)) return true;
    if (base.size() < 4) return false;
    std::string_view head = base.substr(0, 3);
    if (!equalsNoCase(head, "COM") && !equalsNoCase(head, "LPT")) return false;
    std::string_view tail = base.substr(3);
    if (tail.size() == 1 && tail[0] >= '0' && tail[0] <= '9') return true;
    // Superscript digits ¹ ² ³ are device names too.
    return tail == "\xC2\xB9" || tail == "\xC2\xB2" || tail == "\xC2\xB3";
}

std::string safeComponent(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    for (char ch : in) {
        unsigned char c = static_cast<unsigned char>(ch);
        bool bad = c < 0x20 || c == 0x7F || ch == '<' || ch == '>' || ch == ':' || ch == '"' || ch == '/' ||
                   ch == '\\' || ch == '|' || ch == '?' || ch == '*';
        out += bad ? '_' : ch;
    }
    while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
    if (!out.empty() && isReservedDeviceName(out)) out.insert(out.begin(), '_');
    return out;
}

bool isDrive(std::string_view c) {
    return c.size() == 2 && c[1] == ':' && ((c[0] >= 'A' && c[0] <= 'Z') || (c[0] >= 'a' && c[0] <= 'z'));
}

}  // namespace

std::string_view::size_type findCp932(std::string_view bytes, char c) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (isPairAt(bytes, i)) {
            ++i;
            continue;
        }
        if (bytes[i] == c) return i;
    }
    return std::string_view::npos;
}

std::vector<std::string> splitCp932(std::string_view bytes, bool& absolute) {
    std::vector<std::string> parts;
    std::string cur;
    absolute = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (isPairAt(bytes, i)) {
            cur += bytes[i];
            cur += bytes[++i];
            continue;
        }
        if (b == 0xFF || b == '/' || b == '\\') {
            if (i == 0) absolute = true;
            if (!cur.empty()) parts.push_back(std::move(cur));
            cur.clear();
            continue;
        }
        cur += bytes[i];
    }
    if (!cur.empty()) parts.push_back(std::move(cur));
    return parts;
}

bool endsWithSeparatorCp932(std::string_view bytes) {
    bool last = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (isPairAt(bytes, i)) {
            ++i;
            last = false;
            continue;
        }
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        last = b == 0xFF || b == '/' || b == '\\';
    }
    return last;
}

std::vector<std::string> splitUtf8(std::string_view text, bool& absolute) {
    std::vector<std::string> parts;
    std::string cur;
    // 0xFF, the folder separator of LZH headers, is never part of UTF-8.
    auto isSeparator = [](char c) { return c == '/' || c == '\\' || c == '\xFF'; };
    absolute = !text.empty() && isSeparator(text[0]);
    for (char c : text) {
        if (isSeparator(c)) {
            if (!cur.empty()) parts.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(std::move(cur));
    return parts;
}

std::optional<std::vector<std::string>> safeComponents(const std::vector<std::string>& components) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::string& c = components[i];
        if (c.empty() || c == ".") continue;
        if (c == "..") {
            // Resolved within the member's own path; it never climbs above the destination.
            if (!out.empty()) out.pop_back();
            continue;
        }
        if (i == 0 && isDrive(c)) continue;
        std::string s = safeComponent(c);
        if (s.empty()) continue;
        out.push_back(std::move(s));
    }
    if (out.empty()) return std::nullopt;
    return out;
}

bool isSystemLeftover(const std::vector<std::string>& components, bool isDirectory) {
    for (const std::string& c : components)
        if (equalsNoCase(c, "__MACOSX")) return true;
    if (isDirectory || components.empty()) return false;
    return equalsNoCase(components.back(), ".DS_Store") || equalsNoCase(components.back(), "Thumbs.db");
}

bool hasAppleDoubleName(const std::vector<std::string>& components) {
    return !components.empty() && components.back().size() > 2 && components.back().starts_with("._");
}

std::string displayName(const std::vector<std::string>& components) {
    std::string out;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i) out += '\\';
        for (char ch : components[i]) {
            unsigned char c = static_cast<unsigned char>(ch);
            out += (c < 0x20 || c == 0x7F) ? '?' : ch;
        }
    }
    return out;
}

}  // namespace archive
