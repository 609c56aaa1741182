#include "archive/out_file.h"

#include <windows.h>

#include "archive/times.h"

namespace archive {

NewFile::~NewFile() { close(); }

bool NewFile::create(const std::filesystem::path& p) {
    // CREATE_NEW fails on any existing entry, a link or junction included.
    HANDLE h = CreateFileW(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    handle_ = h;
    return true;
}

bool NewFile::write(const void* data, std::size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        DWORD chunk = n > (1u << 30) ? (1u << 30) : static_cast<DWORD>(n);
        DWORD done = 0;
        if (!WriteFile(static_cast<HANDLE>(handle_), p, chunk, &done, nullptr) || done == 0) return false;
        p += done;
        n -= done;
    }
    return true;
}

void NewFile::setModificationTime(std::int64_t unixTime) {
    if (!handle_ || !modificationTimeStorable(unixTime)) return;
    const std::uint64_t t = static_cast<std::uint64_t>(unixTime) * 10000000ULL + 116444736000000000ULL;
    FILETIME ft{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
    SetFileTime(static_cast<HANDLE>(handle_), nullptr, nullptr, &ft);
}

bool NewFile::close() {
    if (!handle_) return true;
    BOOL ok = CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
    return ok != 0;
}

bool isLink(const std::filesystem::path& p) {
    DWORD a = GetFileAttributesW(p.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace archive
