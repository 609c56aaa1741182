// What the format readers have in common: a member's description and the reader interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace archive {

struct Member {
    // Path components in UTF-8 as stored (folders first, then the name); not yet made safe.
    std::vector<std::string> components;
    bool absolute = false;  // the stored path began with a separator or a drive
    bool isDirectory = false;
    bool isSymlink = false;
    bool encrypted = false;
    bool methodSupported = true;
    std::string method;  // "-lh5-", "deflate", ... for messages
    std::uint64_t packedSize = 0;
    std::uint64_t size = 0;
    std::optional<std::int64_t> mtime;  // Unix time, seconds
};

// Takes decoded bytes; returns false to stop decoding (a limit or a write error).
using Sink = std::function<bool(const unsigned char* data, std::size_t n)>;

enum class DecodeStatus {
    Ok,
    Stopped,  // the sink said stop
    CrcMismatch,
    Corrupt,      // the compressed data cannot be decoded
    Truncated,    // the archive ends inside this member's data
    Unsupported,  // method not supported, or encrypted
};

// The archive itself cannot be read on (bad header, cut off): extraction ends here.
class FormatError : public std::runtime_error {
public:
    enum class Kind { Corrupt, Truncated };
    FormatError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class Reader {
public:
    virtual ~Reader() = default;
    // Reads the next member's description; false after the last one. Throws FormatError.
    virtual bool next(Member& m) = 0;
    // Decodes the member last returned by next(). Members not decoded are skipped by next().  It may
    // be called again for the same member, and then starts again at the member's first byte.
    virtual DecodeStatus decode(const Sink& sink) = 0;
};

}  // namespace archive
