// LZH archives: header levels 0 to 3 and the methods of lzh_decode.h.
#pragma once

#include <optional>
#include <string>

#include "archive/lzh_decode.h"
#include "archive/member.h"
#include "archive/source.h"

namespace archive {

// True when the bytes at the start look like an LZH member header.
bool looksLikeLzh(Source& src);

class LzhReader : public Reader {
public:
    explicit LzhReader(Source& src) : src_(src) {}
    bool next(Member& m) override;
    DecodeStatus decode(const Sink& sink) override;

private:
    Source& src_;
    std::uint64_t nextHeader_ = 0;
    std::uint64_t dataStart_ = 0;
    std::uint64_t packed_ = 0;
    std::uint64_t size_ = 0;
    std::uint16_t crc_ = 0;
    std::optional<LzhMethod> method_;
    bool current_ = false;
};

}  // namespace archive
