#include "archive/times.h"

#include <chrono>
#include <ctime>

namespace archive {

std::optional<std::int64_t> dosTimeToUnix(std::uint32_t dosTime) {
    std::tm tm{};
    tm.tm_year = static_cast<int>((dosTime >> 25) & 0x7F) + 80;
    tm.tm_mon = static_cast<int>((dosTime >> 21) & 0x0F) - 1;
    tm.tm_mday = static_cast<int>((dosTime >> 16) & 0x1F);
    tm.tm_hour = static_cast<int>((dosTime >> 11) & 0x1F);
    tm.tm_min = static_cast<int>((dosTime >> 5) & 0x3F);
    tm.tm_sec = static_cast<int>(dosTime & 0x1F) * 2;
    tm.tm_isdst = -1;
    if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_hour > 23 || tm.tm_min > 59 ||
        tm.tm_sec > 59)
        return std::nullopt;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<std::int64_t>(t);
}

std::int64_t fileTimeToUnix(std::uint64_t fileTime) {
    constexpr std::uint64_t kEpochDiff = 116444736000000000ULL;  // 1601 to 1970 in 100 ns
    if (fileTime < kEpochDiff) return -static_cast<std::int64_t>((kEpochDiff - fileTime) / 10000000ULL);
    return static_cast<std::int64_t>((fileTime - kEpochDiff) / 10000000ULL);
}

void setModificationTime(const std::filesystem::path& p, std::int64_t unixTime) {
    using namespace std::chrono;
    // Outside what every clock here can hold: leave the time of writing.
    if (!modificationTimeStorable(unixTime)) return;
    auto t = file_clock::from_sys(sys_seconds{seconds{unixTime}});
    std::error_code ec;
    std::filesystem::last_write_time(p, t, ec);
}

}  // namespace archive
