#include "archive/source.h"

#include <algorithm>
#include <cstring>

namespace archive {

std::size_t MemorySource::readAt(std::uint64_t pos, void* buf, std::size_t n) {
    if (n == 0 || pos >= bytes_.size()) return 0;
    std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, bytes_.size() - pos));
    std::memcpy(buf, bytes_.data() + pos, k);
    return k;
}

FileSource::FileSource(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    in_.open(path, std::ios::binary);
    if (!in_) return;
    in_.seekg(0, std::ios::end);
    auto end = in_.tellg();
    if (end < 0) return;
    size_ = static_cast<std::uint64_t>(end);
    in_.seekg(0);
    open_ = true;
}

std::size_t FileSource::readAt(std::uint64_t pos, void* buf, std::size_t n) {
    if (n == 0 || !open_ || pos >= size_) return 0;
    if (n >= kWindow) return readFile(pos, buf, n);
    auto* out = static_cast<unsigned char*>(buf);
    std::size_t done = 0;
    while (done < n) {
        const Window* w = windowAt(pos + done);
        if (!w) break;
        const std::size_t at = static_cast<std::size_t>(pos + done - w->start);
        const std::size_t k = std::min(n - done, w->bytes.size() - at);
        std::memcpy(out + done, w->bytes.data() + at, k);
        done += k;
    }
    return done;
}

const FileSource::Window* FileSource::windowAt(std::uint64_t pos) {
    if (pos >= size_) return nullptr;
    for (int i = 0; i < 2; ++i) {
        const Window& w = windows_[i];
        if (pos >= w.start && pos < w.start + w.bytes.size()) {
            older_ = 1 - i;
            return &w;
        }
    }
    Window& w = windows_[older_];
    older_ = 1 - older_;
    w.bytes.resize(kWindow);
    w.start = pos;
    w.bytes.resize(readFile(pos, w.bytes.data(), kWindow));
    return w.bytes.empty() ? nullptr : &w;
}

std::size_t FileSource::readFile(std::uint64_t pos, void* buf, std::size_t n) {
    if (pos != pos_) {
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(pos));
        pos_ = pos;
    }
    in_.read(static_cast<char*>(buf), static_cast<std::streamsize>(n));
    auto got = static_cast<std::size_t>(in_.gcount());
    pos_ += got;
    if (got < n) {
        in_.clear();
        pos_ = static_cast<std::uint64_t>(-1);  // unknown: seek again next time
    }
    return got;
}

RangeReader::RangeReader(Source& src, std::uint64_t start, std::uint64_t length)
    : src_(src),
      pos_(start),
      end_(start + length),
      // No larger than the range: a small member's reader is made often, and a zeroed 64 KiB each
      // time was a good part of its unpacking.
      buf_(static_cast<std::size_t>(std::min<std::uint64_t>(length, 1 << 16))) {}

bool RangeReader::refill() {
    if (pos_ >= end_) return false;
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buf_.size(), end_ - pos_));
    std::size_t got = src_.readAt(pos_, buf_.data(), want);
    if (got == 0) {
        end_ = pos_;  // the source ended early; the caller notices by the missing bytes
        return false;
    }
    pos_ += got;
    at_ = 0;
    len_ = got;
    return true;
}

std::size_t RangeReader::read(void* out, std::size_t n) {
    auto* dst = static_cast<unsigned char*>(out);
    std::size_t done = 0;
    while (done < n) {
        if (at_ == len_ && !refill()) break;
        std::size_t k = std::min(n - done, len_ - at_);
        std::memcpy(dst + done, buf_.data() + at_, k);
        at_ += k;
        done += k;
    }
    return done;
}

}  // namespace archive
