// Member names: splitting stored names into folders, text encodings, and making them safe on Windows.
#pragma once

#include <filesystem>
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
// The same for UTF-8 names ("/" and "\" are always separators).
std::vector<std::string> splitUtf8(std::string_view text, bool& absolute);

bool isValidUtf8(std::string_view text);
// Position of the first `c` (an ASCII byte) that is not the trail byte of a CP932 character.
std::string_view::size_type findCp932(std::string_view bytes, char c);

// Makes stored components safe to create below a destination folder, on Windows as here:
// "." is dropped, ".." takes back the folder before it (never more), a leading drive ("C:") is
// dropped; control characters and <>:"/\|?* become
// "_"; trailing dots and blanks are removed; reserved device names (CON, NUL, COM1 …, also with an
// extension) get a leading "_".  Returns nothing when no name is left.
std::optional<std::vector<std::string>> safeComponents(const std::vector<std::string>& components);

// A member's name for messages: components joined with "\", control characters shown as "?".
std::string displayName(const std::vector<std::string>& components);

std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& p);

}  // namespace archive
