// Random-access bytes of an archive: a file on disk, or memory (tests, fuzzing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace archive {

class Source {
public:
    virtual ~Source() = default;
    virtual std::uint64_t size() const = 0;
    // Reads up to n bytes at pos; returns how many were read (fewer only at the end or on an error).
    virtual std::size_t readAt(std::uint64_t pos, void* buf, std::size_t n) = 0;
};

class MemorySource : public Source {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    std::size_t readAt(std::uint64_t pos, void* buf, std::size_t n) override;

private:
    std::string_view bytes_;
};

// Small reads are served from two windows of the file kept in memory: a ZIP's reader goes back and
// forth between its central directory and the members' headers and data, and a seek and a read of
// the file for each of them were the greater part of a small member's cost.
class FileSource : public Source {
public:
    // Check isOpen() afterwards.
    explicit FileSource(const std::filesystem::path& path);
    bool isOpen() const { return open_; }
    std::uint64_t size() const override { return size_; }
    std::size_t readAt(std::uint64_t pos, void* buf, std::size_t n) override;

private:
    static constexpr std::size_t kWindow = 1 << 16;
    struct Window {
        std::vector<unsigned char> bytes;
        std::uint64_t start = 0;
    };
    std::size_t readFile(std::uint64_t pos, void* buf, std::size_t n);
    // The window holding pos, loaded when none does; null when the file cannot be read there.
    const Window* windowAt(std::uint64_t pos);

    std::ifstream in_;
    std::uint64_t size_ = 0;
    std::uint64_t pos_ = 0;
    bool open_ = false;
    Window windows_[2];
    int older_ = 0;  // the window to load next
};

// Sequential reading of the range [start, end) of a source through a buffer.
class RangeReader {
public:
    RangeReader(Source& src, std::uint64_t start, std::uint64_t length);
    // Next byte, or -1 past the end of the range.
    int get() {
        if (at_ == len_ && !refill()) return -1;
        return buf_[at_++];
    }
    // Reads up to n bytes; returns how many.
    std::size_t read(void* out, std::size_t n);
    std::uint64_t remaining() const { return end_ - pos_ + (len_ - at_); }

private:
    bool refill();
    Source& src_;
    std::uint64_t pos_;
    std::uint64_t end_;
    std::vector<unsigned char> buf_;
    std::size_t at_ = 0;
    std::size_t len_ = 0;
};

}  // namespace archive
