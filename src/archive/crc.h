// CRC-16/ARC (LZH members and headers) and CRC-32 (ZIP, through zlib).
#pragma once

#include <cstddef>
#include <cstdint>

namespace archive {

std::uint16_t crc16(std::uint16_t crc, const unsigned char* data, std::size_t n);
std::uint32_t crc32(std::uint32_t crc, const unsigned char* data, std::size_t n);

}  // namespace archive
