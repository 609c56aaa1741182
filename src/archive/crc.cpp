#include "archive/crc.h"

#include <array>
#include <climits>

#include <zlib.h>

namespace archive {
namespace {

constexpr std::array<std::uint16_t, 256> makeTable() {
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xA001u : c >> 1;
        t[i] = static_cast<std::uint16_t>(c);
    }
    return t;
}
constexpr auto kTable = makeTable();

}  // namespace

std::uint16_t crc16(std::uint16_t crc, const unsigned char* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        crc = static_cast<std::uint16_t>(kTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8));
    return crc;
}

std::uint32_t crc32(std::uint32_t crc, const unsigned char* data, std::size_t n) {
    uLong c = crc;
    while (n > 0) {
        uInt k = n > UINT_MAX ? UINT_MAX : static_cast<uInt>(n);
        c = ::crc32(c, data, k);
        data += k;
        n -= k;
    }
    return static_cast<std::uint32_t>(c);
}

}  // namespace archive
