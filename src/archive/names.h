// Member names: splitting stored names into folders, text encodings, and making them safe on Windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

// Splits a CP932 name at 0xFF, "/" and at "\" where "\" is not the trail byte of a double-byte
// character (表, ソ, 能 end in 0x5C).  Empty components are dropped; `absolute` is set when the
// name starts with a separator.  Components stay CP932 bytes.
std::vector<std::string> splitCp932(std::string_view bytes, bool& absolute);
// True when the CP932 name ends in a separator ("/", 0xFF, or a "\" that is not a trail byte).
bool endsWithSeparatorCp932(std::string_view bytes);
// The same for UTF-8 names ("/", "\" and 0xFF are always separators).
std::vector<std::string> splitUtf8(std::string_view text, bool& absolute);

// Position of the first `c` (an ASCII byte) that is not the trail byte of a CP932 character.
std::string_view::size_type findCp932(std::string_view bytes, char c);

// Makes stored components safe to create below a destination folder, on Windows as here:
// "." is dropped, ".." takes back the folder before it (never more), a leading drive ("C:") is
// dropped; control characters and <>:"/\|?* become
// "_"; trailing dots and blanks are removed; reserved device names (CON, NUL, COM1 …, also with an
// extension) get a leading "_".  Returns nothing when no name is left.
std::optional<std::vector<std::string>> safeComponents(const std::vector<std::string>& components);

// What the Mac's Finder and Windows' Explorer leave beside the user's files, never extracted: anything
// under a "__MACOSX" folder (the Mac's resource forks as AppleDouble files), and the files ".DS_Store"
// and "Thumbs.db".  Takes the components as safeComponents gives them.
bool isSystemLeftover(const std::vector<std::string>& components, bool isDirectory);
// A name of the form an AppleDouble file takes beside its file ("._plan.dwg").  Only its content
// tells whether it is one (kAppleDoubleMagic).
bool hasAppleDoubleName(const std::vector<std::string>& components);
inline constexpr unsigned char kAppleDoubleMagic[4] = {0x00, 0x05, 0x16, 0x07};

// A member's name for messages: components joined with "\", control characters shown as "?".
std::string displayName(const std::vector<std::string>& components);

}  // namespace archive
