#include "base/profile.h"

#include "base/cp932.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/utf8.h"

#include <algorithm>
#include <unordered_set>

namespace base {

namespace {

// The blanks Windows drops around names and values.  All are single bytes below 0x40, so they never
// occur as the second byte of a CP932 character and the raw bytes can be trimmed directly.
bool isIniBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == 0x1A; }

std::string_view iniTrim(std::string_view s) {
    while (!s.empty() && isIniBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isIniBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// At most kProfileValueMax bytes, never ending on the first byte of a double-byte character.
std::string_view cutValue(std::string_view v) {
    if (v.size() <= kProfileValueMax) return v;
    std::size_t pos = 0;
    while (pos < kProfileValueMax) {
        const std::size_t len = isLeadByte(static_cast<unsigned char>(v[pos])) ? 2 : 1;
        if (pos + len > kProfileValueMax) break;
        pos += len;
    }
    return v.substr(0, pos);
}

// A line break inside a written name or value would start a new line in the file.
std::string oneLine(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

std::string nameKey(std::string_view utf8Name) { return foldCase(std::string(iniTrim(utf8Name))); }

}  // namespace

ProfileDocument::Line ProfileDocument::makeLine(std::string raw) {
    Line line;
    const std::string_view t = iniTrim(raw);
    if (!t.empty() && t.front() == '[') {
        // "]" may be the second byte of a CP932 character: find it in the decoded text.
        const std::string text = fromCp932(t.substr(1));
        const std::size_t close = text.rfind(']');
        line.header = true;
        line.section = std::string(iniTrim(close == std::string::npos ? std::string_view(text)
                                                                        : std::string_view(text).substr(0, close)));
        line.folded = foldCase(line.section);
    } else if (!t.empty() && t.front() != ';') {
        const std::size_t eq = t.find('=');
        if (eq != std::string_view::npos) {
            line.entry = true;
            line.key = fromCp932(iniTrim(t.substr(0, eq)));
            line.folded = foldCase(line.key);
        }
    }
    line.raw = std::move(raw);
    return line;
}

ProfileDocument ProfileDocument::parse(std::string_view bytes) {
    ProfileDocument doc;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        doc.lines_.push_back(makeLine(std::string(bytes.substr(pos, end - pos))));
        pos = end;
        if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
    return doc;
}

std::string ProfileDocument::serialize() const {
    std::string out;
    for (const Line& l : lines_) {
        out += l.raw;
        out += "\r\n";
    }
    return out;
}

bool ProfileDocument::findSection(std::string_view section, Range& r) const {
    const std::string want = nameKey(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (!lines_[i].header || lines_[i].folded != want) continue;
        r.header = i;
        r.begin = i + 1;
        r.end = r.begin;
        while (r.end < lines_.size() && !lines_[r.end].header) ++r.end;
        return true;
    }
    return false;
}

std::size_t ProfileDocument::findKey(const Range& r, std::string_view key) const {
    const std::string want = nameKey(key);
    for (std::size_t i = r.begin; i < r.end; ++i)
        if (lines_[i].entry && lines_[i].folded == want) return i;
    return std::string::npos;
}

bool ProfileDocument::hasSection(std::string_view section) const {
    Range r;
    return findSection(section, r);
}

bool ProfileDocument::hasKey(std::string_view section, std::string_view key) const {
    Range r;
    return findSection(section, r) && findKey(r, key) != std::string::npos;
}

namespace {
// The value of an entry line as a read returns it.
std::string entryValue(std::string_view raw) {
    std::string_view v = iniTrim(raw.substr(raw.find('=') + 1));
    if (v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\'')) {
        v = v.substr(1, v.size() - 2);
    }
    return fromCp932(cutValue(v));
}
}  // namespace

std::string ProfileDocument::readString(std::string_view section, std::string_view key, std::string_view def) const {
    Range r;
    if (!findSection(section, r)) return std::string(def);
    const std::size_t i = findKey(r, key);
    if (i == std::string::npos) return std::string(def);
    return entryValue(lines_[i].raw);
}

int ProfileDocument::readInteger(std::string_view section, std::string_view key, int def) const {
    if (!hasKey(section, key)) return def;
    return iniInteger(readString(section, key, ""), def);
}

bool ProfileDocument::readBool(std::string_view section, std::string_view key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) == 1;
}

std::vector<std::string> ProfileDocument::sectionNames() const {
    std::vector<std::string> names;
    std::unordered_set<std::string_view> seen;
    for (const Line& l : lines_)
        if (l.header && seen.insert(l.folded).second) names.push_back(l.section);
    return names;
}

ProfileEntries ProfileDocument::readSection(std::string_view section) const {
    ProfileEntries out;
    Range r;
    if (!findSection(section, r)) return out;
    std::unordered_set<std::string_view> seen;
    for (std::size_t i = r.begin; i < r.end; ++i) {
        if (lines_[i].entry && seen.insert(lines_[i].folded).second)
            out.emplace_back(lines_[i].key, entryValue(lines_[i].raw));
    }
    return out;
}

namespace {
// The index that `foldedKey` names after `foldedPrefix` when it is one of 0 .. count - 1 written as
// a count key is built: decimal, no sign, no leading zero.  -1 for any other key.
long long countedIndex(std::string_view foldedKey, std::string_view foldedPrefix, int count) {
    if (!foldedKey.starts_with(foldedPrefix)) return -1;
    const std::string_view digits = foldedKey.substr(foldedPrefix.size());
    if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits.front() == '0')) return -1;
    long long n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n < count ? n : -1;
}
}  // namespace

std::vector<std::string> ProfileDocument::readCountedList(std::string_view section, std::string_view countKey,
                                                          std::string_view keyPrefix) const {
    std::vector<std::string> out;
    const int count = readInteger(section, countKey, 0);
    Range r;
    if (count <= 0 || !findSection(section, r)) return out;
    // Blanks before the prefix fall away with the key's; blanks after it would stay inside the key.
    std::string_view lead = keyPrefix;
    while (!lead.empty() && isIniBlank(lead.front())) lead.remove_prefix(1);
    const std::string prefix = foldCase(lead);
    // Each index has exactly one key, so the lines that name an index, taken in index order and the
    // first line of each index only, are the reads of keys 0 .. count - 1 without the missing ones.
    std::vector<std::pair<long long, std::size_t>> hits;  // index, line
    for (std::size_t i = r.begin; i < r.end; ++i) {
        if (!lines_[i].entry) continue;
        const long long n = countedIndex(lines_[i].folded, prefix, count);
        if (n >= 0) hits.emplace_back(n, i);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t h = 0; h < hits.size(); ++h) {
        if (h > 0 && hits[h].first == hits[h - 1].first) continue;
        std::string v = entryValue(lines_[hits[h].second].raw);
        if (!v.empty()) out.push_back(std::move(v));
    }
    return out;
}

std::vector<std::string> ProfileDocument::keyNames(std::string_view section) const {
    std::vector<std::string> keys;
    for (auto& e : readSection(section)) keys.push_back(std::move(e.first));
    return keys;
}

void ProfileDocument::writeString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string v = toCp932(oneLine(value));
    Range r;
    if (!findSection(section, r)) {
        if (!lines_.empty() && !iniTrim(lines_.back().raw).empty()) lines_.push_back(makeLine(""));
        lines_.push_back(makeLine("[" + toCp932(oneLine(iniTrim(section))) + "]"));
        lines_.push_back(makeLine(toCp932(oneLine(iniTrim(key))) + "=" + v));
        modified_ = true;
        return;
    }
    const std::size_t i = findKey(r, key);
    if (i != std::string::npos) {
        // Keep the key as the file spells it; only the value changes.
        const std::string& raw = lines_[i].raw;
        std::string line = std::string(iniTrim(std::string_view(raw).substr(0, raw.find('=')))) + "=" + v;
        if (line != raw) {
            lines_[i] = makeLine(std::move(line));
            modified_ = true;
        }
        return;
    }
    // A new key goes after the section's last non-blank line, before blank lines that separate it
    // from the next section.
    std::size_t at = r.end;
    while (at > r.begin && iniTrim(lines_[at - 1].raw).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  makeLine(toCp932(oneLine(iniTrim(key))) + "=" + v));
    modified_ = true;
}

void ProfileDocument::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void ProfileDocument::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void ProfileDocument::eraseKey(std::string_view section, std::string_view key) {
    const std::string wantSection = nameKey(section);
    const std::string wantKey = nameKey(key);
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size();) {
        const Line& l = lines_[i];
        if (l.header) inSection = l.folded == wantSection;
        if (inSection && l.entry && l.folded == wantKey) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            modified_ = true;
        } else {
            ++i;
        }
    }
}

void ProfileDocument::eraseSection(std::string_view section) {
    Range r;
    while (findSection(section, r)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(r.header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(r.end));
        modified_ = true;
    }
}

// ---------------------------------------------------------------------------------------------------

ProfileFile::ProfileFile(std::filesystem::path path) : path_(std::move(path)) {}

bool ProfileFile::exists() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path_, ec);
}

ProfileDocument ProfileFile::load() const {
    const auto bytes = readFileBytes(path_);
    return bytes ? ProfileDocument::parse(*bytes) : ProfileDocument();
}

void ProfileFile::save(const ProfileDocument& doc) const { writeFileAtomically(path_, doc.serialize()); }

void ProfileFile::update(const std::function<void(ProfileDocument&)>& change) const {
    ProfileDocument doc = load();
    change(doc);
    if (doc.modified()) save(doc);
}

bool ProfileFile::hasSection(std::string_view section) const { return load().hasSection(section); }
bool ProfileFile::hasKey(std::string_view section, std::string_view key) const { return load().hasKey(section, key); }

std::string ProfileFile::readString(std::string_view section, std::string_view key, std::string_view def) const {
    return load().readString(section, key, def);
}
int ProfileFile::readInteger(std::string_view section, std::string_view key, int def) const {
    return load().readInteger(section, key, def);
}
bool ProfileFile::readBool(std::string_view section, std::string_view key, bool def) const {
    return load().readBool(section, key, def);
}
std::vector<std::string> ProfileFile::sectionNames() const { return load().sectionNames(); }
std::vector<std::string> ProfileFile::keyNames(std::string_view section) const { return load().keyNames(section); }
ProfileEntries ProfileFile::readSection(std::string_view section) const { return load().readSection(section); }

void ProfileFile::writeString(std::string_view section, std::string_view key, std::string_view value) const {
    update([&](ProfileDocument& d) { d.writeString(section, key, value); });
}
void ProfileFile::writeInteger(std::string_view section, std::string_view key, int value) const {
    update([&](ProfileDocument& d) { d.writeInteger(section, key, value); });
}
void ProfileFile::writeBool(std::string_view section, std::string_view key, bool value) const {
    update([&](ProfileDocument& d) { d.writeBool(section, key, value); });
}
void ProfileFile::eraseKey(std::string_view section, std::string_view key) const {
    update([&](ProfileDocument& d) { d.eraseKey(section, key); });
}
void ProfileFile::eraseSection(std::string_view section) const {
    update([&](ProfileDocument& d) { d.eraseSection(section); });
}

}  // namespace base
