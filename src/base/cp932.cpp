#include "base/cp932.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#include <cerrno>
#endif

namespace base {

#ifdef _WIN32
namespace {
std::wstring widen(std::string_view s, UINT cp) {
    if (s.empty()) return {};
    int n = MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}
std::string narrow(const std::wstring& w, UINT cp) {
    if (w.empty()) return {};
    int n = WideCharToMultiByte(cp, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(cp, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}
}  // namespace

std::string toCp932(std::string_view utf8) { return narrow(widen(utf8, CP_UTF8), 932); }
std::string fromCp932(std::string_view bytes) { return narrow(widen(bytes, 932), CP_UTF8); }
#else
namespace {
// Converts one way with iconv; an unconvertible sequence is replaced and conversion goes on.
std::string convert(std::string_view in, const char* to, const char* from, std::string_view replacement,
                    size_t skip) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::string out;
    char buf[1024];
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, static_cast<size_t>(dst - buf));
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            out.append(replacement);
            // Skip one unit of the source: a whole UTF-8 sequence, or one CP932 byte.
            size_t n = skip;
            if (skip == 0) {
                unsigned char c = static_cast<unsigned char>(*src);
                n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            }
            if (n > left) n = left;
            src += n;
            left -= n;
        }
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    iconv_close(cd);
    return out;
}
}  // namespace

std::string toCp932(std::string_view utf8) { return convert(utf8, "CP932", "UTF-8", "?", 0); }
std::string fromCp932(std::string_view bytes) { return convert(bytes, "UTF-8", "CP932", "\xEF\xBF\xBD", 1); }
#endif

}  // namespace base
