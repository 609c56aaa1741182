#include "archive/nfc.h"

#include <windows.h>

#include <climits>

#include "base/utf8.h"

namespace archive {
namespace {

std::wstring wide(std::string_view utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(const wchar_t* text, int n) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, n, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

std::string composeNfc(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX / 4 || !base::isValidUtf8(utf8)) return std::string(utf8);
    const std::wstring in = wide(utf8);
    const int length = static_cast<int>(in.size());
    // The first call gives an estimate; the second the length actually written.
    int room = NormalizeString(NormalizationC, in.data(), length, nullptr, 0);
    for (int attempt = 0; attempt < 3 && room > 0; ++attempt) {
        std::wstring out(static_cast<std::size_t>(room), L'\0');
        const int n = NormalizeString(NormalizationC, in.data(), length, out.data(), room);
        if (n > 0) return narrow(out.data(), n);
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        room = -n;  // a larger estimate
    }
    return std::string(utf8);
}

}  // namespace archive
