// Profile (INI) files as Windows keeps them: CP932 text with CR LF line ends, "[Section]" lines and
// "key=value" lines.  All text in and out of this API is UTF-8.
//
// Reading: section and key names are compared without regard to letter case (and with blanks around
// them ignored); a missing file, section or key reads as the caller's default; a value loses blanks
// at both ends and then one pair of enclosing quote characters (" or ', the same at both ends); at most
// 2047 bytes (CP932) of a value are read, never cutting a double-byte character.  Integers are read in
// decimal or in hexadecimal after "0x", "0X" or "$", anything else reading as the default; booleans
// read as set only when the value is the integer 1.  Lines starting with ";" are comments.  When a
// section or key occurs twice, the first one counts.  Names are folded once when the file is parsed
// and a read is one pass over the lines, so no file, however large or repetitive, costs more than its
// size; counted lists (readCountedList) cost what the section holds, not what its count says.
//
// Writing: every write goes to the file at once, keeps every other line as it was (comments, unknown
// keys, order, bytes) and creates the file, the section and the key as needed; the folder must exist.
// A write that changes nothing leaves the file untouched.  The file is replaced atomically (see
// writeFileAtomically), so a crash or a full disk never leaves half a file.  A failure throws base::Error
// "<path> に書き込めません".  Line breaks inside a value or name would split the line and make keys of the
// rest, so each CR or LF in them is written as a blank.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace base {

// Maximum number of CP932 bytes of a value that a read returns.
inline constexpr std::size_t kProfileValueMax = 2047;

using ProfileEntries = std::vector<std::pair<std::string, std::string>>;

// The parsed text of one profile file, kept line by line so that a save changes only what was set.
class ProfileDocument {
public:
    ProfileDocument() = default;
    // From the file's bytes (CP932; CR LF, LF or CR line ends).
    static ProfileDocument parse(std::string_view cp932Bytes);
    // The file's bytes: CP932, CR LF after every line.
    std::string serialize() const;

    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;

    std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
    int readInteger(std::string_view section, std::string_view key, int def) const;
    bool readBool(std::string_view section, std::string_view key, bool def) const;

    // Section names as written in the file, in file order, each once.
    std::vector<std::string> sectionNames() const;
    // Keys of the section as written, in file order, each once (first occurrence).
    std::vector<std::string> keyNames(std::string_view section) const;
    // Keys with their values read as readString reads them, in file order, each key once.
    ProfileEntries readSection(std::string_view section) const;
    // A counted list: the integer `countKey` of the section (default 0) and then the values of
    // `keyPrefix` + "0" .. `keyPrefix` + (count - 1), in that order, empty or missing ones skipped.
    // Exactly what reading each of those keys gives, but only the keys the section holds are
    // visited, so a damaged count of two billion costs nothing.  A count below 1 gives no lines.
    std::vector<std::string> readCountedList(std::string_view section, std::string_view countKey,
                                             std::string_view keyPrefix) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    // Removes every line of the key in the section; nothing when absent.
    void eraseKey(std::string_view section, std::string_view key);
    // Removes the section's header and all of its lines; nothing when absent.
    void eraseSection(std::string_view section);

    // True once a write or erase has changed a line since parse().
    bool modified() const { return modified_; }

private:
    struct Line {
        std::string raw;      // bytes as on disk, without the line end
        std::string section;  // for a header: the section name (UTF-8)
        std::string key;      // for an entry: the trimmed key (UTF-8)
        std::string folded;   // the section or key folded for comparison (foldCase)
        bool header = false;
        bool entry = false;
    };
    static Line makeLine(std::string raw);
    // [begin, end) line range of the section's body; begin is after the header.  npos when absent.
    struct Range {
        std::size_t header, begin, end;
    };
    bool findSection(std::string_view section, Range& r) const;
    std::size_t findKey(const Range& r, std::string_view key) const;

    std::vector<Line> lines_;
    bool modified_ = false;
};

// A profile file on disk.  Every read reads the file afresh, so values written by another object or
// program are seen at once; every write rewrites the file at once.  For many reads in a row, load()
// the document once; for many writes at once, update() writes the file a single time.
class ProfileFile {
public:
    explicit ProfileFile(std::filesystem::path path);
    const std::filesystem::path& path() const { return path_; }

    bool exists() const;
    // The file's document; empty when the file is missing or unreadable.
    ProfileDocument load() const;
    // Writes the document to the file (atomically; throws base::Error on failure).
    void save(const ProfileDocument& doc) const;
    // Loads, lets `change` edit, and saves once when anything changed.
    void update(const std::function<void(ProfileDocument&)>& change) const;

    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
    int readInteger(std::string_view section, std::string_view key, int def) const;
    bool readBool(std::string_view section, std::string_view key, bool def) const;
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;
    ProfileEntries readSection(std::string_view section) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value) const;
    void writeInteger(std::string_view section, std::string_view key, int value) const;
    void writeBool(std::string_view section, std::string_view key, bool value) const;
    void eraseKey(std::string_view section, std::string_view key) const;
    void eraseSection(std::string_view section) const;

private:
    std::filesystem::path path_;
};

}  // namespace base
