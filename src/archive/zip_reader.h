// ZIP archives: the central directory is the authority; stored and deflate (zlib), zip64.
#pragma once

#include <cstdint>
#include <memory>

#include "archive/member.h"
#include "archive/source.h"

namespace archive {

// True when the archive starts with a ZIP record (a local header, or the end record of an
// empty archive).
bool looksLikeZip(Source& src);

class ZipReader : public Reader {
public:
    // Finds the central directory; throws FormatError when there is none.
    explicit ZipReader(Source& src);
    ~ZipReader() override;
    bool next(Member& m) override;
    DecodeStatus decode(const Sink& sink) override;

private:
    Source& src_;
    std::uint64_t cdPos_ = 0;
    std::uint64_t cdEnd_ = 0;
    std::uint64_t shift_ = 0;  // bytes before the archive (self-extractors)
    bool current_ = false;
    std::uint64_t localOffset_ = 0;
    std::uint64_t packed_ = 0;
    std::uint64_t size_ = 0;
    std::uint32_t crc_ = 0;
    unsigned method_ = 0;
    bool encrypted_ = false;
    // The buffers and the inflater of decode(), made once for all members: made anew for each (192
    // KiB and zlib's state, all zeroed), they cost a small member more than its unpacking.
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace archive
