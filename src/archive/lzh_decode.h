// Decoders for the compression methods of LZH archives.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "archive/member.h"
#include "archive/source.h"

namespace archive {

enum class LzhMethod { Stored, Lh1, Lh4, Lh5, Lh6, Lh7, Lzs, Lz5 };

// The method for a "-lh5-" style id; nothing when it is not supported (directories excluded).
std::optional<LzhMethod> lzhMethod(std::string_view id);

// Decodes exactly `size` bytes into `sink` and returns their CRC-16 in `crc`.  Returns Ok,
// Stopped or Corrupt (the CRC is checked by the caller).
DecodeStatus decodeLzh(LzhMethod method, RangeReader& in, std::uint64_t size, const Sink& sink,
                       std::uint16_t& crc);

}  // namespace archive
