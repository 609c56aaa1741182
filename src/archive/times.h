// Member time stamps: MS-DOS local times, Windows FILETIMEs and Unix times.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace archive {

// MS-DOS date and time (date in the high 16 bits), local time; nothing when invalid.
std::optional<std::int64_t> dosTimeToUnix(std::uint32_t dosTime);
// 100 ns units since 1601-01-01 UTC.
std::int64_t fileTimeToUnix(std::uint64_t fileTime);
// Sets a file's modification time; failures are ignored (the file itself is what matters).
void setModificationTime(const std::filesystem::path& p, std::int64_t unixTime);
// Whether every clock here holds the time (1970 to 3000); others are left as the time of writing.
inline bool modificationTimeStorable(std::int64_t unixTime) {
    return unixTime >= 0 && unixTime <= 32503680000LL;
}

}  // namespace archive
