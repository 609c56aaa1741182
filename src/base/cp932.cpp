#include "base/cp932.h"

#include "base/utf8.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#include <cerrno>
#endif

// Both directions first split the input into characters by the rules of the encoding itself, so
// that an invalid byte costs exactly one replacement character and never swallows its neighbours,
// and the result is the same with the Win32 converter and with iconv.  Runs of valid characters go
// to the platform converter in one call; only a run it refuses is converted character by character.

namespace base {

namespace {

bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool isTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }
bool isSingleByte(unsigned char c) { return c < 0x80 || (c >= 0xA1 && c <= 0xDF); }

// Converts a run of well-formed units; false when the platform refuses any of it.
bool platformDecode(std::string_view cp932, std::string& out);
bool platformEncode(std::string_view utf8, std::string& out);

#ifdef _WIN32
bool platformDecode(std::string_view in, std::string& out) {
    const int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()), nullptr, 0);
    if (n <= 0) return false;
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()), w.data(), n);
    const int m = WideCharToMultiByte(CP_UTF8, 0, w.data(), n, nullptr, 0, nullptr, nullptr);
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(m));
    WideCharToMultiByte(CP_UTF8, 0, w.data(), n, out.data() + at, m, nullptr, nullptr);
    return true;
}

bool platformEncode(std::string_view in, std::string& out) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, in.data(), static_cast<int>(in.size()), nullptr, 0);
    if (n <= 0) return false;
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, in.data(), static_cast<int>(in.size()), w.data(), n);
    BOOL usedDefault = FALSE;
    const int m = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, w.data(), n, nullptr, 0, nullptr, &usedDefault);
    if (m <= 0 || usedDefault) return false;
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(m));
    WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, w.data(), n, out.data() + at, m, nullptr, nullptr);
    return true;
}
#else
// One open converter per direction and thread: opening one costs far more than a short conversion.
struct Converter {
    iconv_t cd;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Converter() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool run(std::string_view in, std::string& out) {
        if (cd == reinterpret_cast<iconv_t>(-1)) return false;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const size_t at = out.size();
        char buf[1024];
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        while (left > 0) {
            char* dst = buf;
            size_t room = sizeof buf;
            const size_t r = iconv(cd, &src, &left, &dst, &room);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r == static_cast<size_t>(-1) && errno != E2BIG) {
                out.resize(at);
                return false;
            }
        }
        char* dst = buf;
        size_t room = sizeof buf;
        iconv(cd, nullptr, nullptr, &dst, &room);
        out.append(buf, static_cast<size_t>(dst - buf));
        return true;
    }
};

bool platformDecode(std::string_view in, std::string& out) {
    thread_local Converter c("UTF-8", "CP932");
    return c.run(in, out);
}

bool platformEncode(std::string_view in, std::string& out) {
    thread_local Converter c("CP932", "UTF-8");
    return c.run(in, out);
}
#endif

// Length of the CP932 character at `pos`, or 0 when the byte there starts no valid character.
size_t cp932UnitLength(std::string_view s, size_t pos) {
    const auto c = static_cast<unsigned char>(s[pos]);
    if (isSingleByte(c)) return 1;
    if (isLeadByte(c) && pos + 1 < s.size() && isTrailByte(static_cast<unsigned char>(s[pos + 1]))) return 2;
    return 0;
}

const std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// Decodes a run of well-formed units; a unit the platform does not know becomes U+FFFD.
void decodeRun(std::string_view run, std::string& out) {
    if (run.empty() || platformDecode(run, out)) return;
    for (size_t pos = 0; pos < run.size();) {
        const size_t len = cp932UnitLength(run, pos);
        if (!platformDecode(run.substr(pos, len), out)) out.append(kReplacementUtf8);
        pos += len;
    }
}

// Encodes a run of valid UTF-8; a character CP932 cannot hold becomes "?".
void encodeRun(std::string_view run, std::string& out) {
    if (run.empty() || platformEncode(run, out)) return;
    for (size_t pos = 0; pos < run.size();) {
        const size_t at = pos;
        decodeUtf8(run, pos);
        if (!platformEncode(run.substr(at, pos - at), out)) out += '?';
    }
}

}  // namespace

std::string fromCp932(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    size_t runStart = 0;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t len = cp932UnitLength(bytes, pos);
        if (len == 0) {
            decodeRun(bytes.substr(runStart, pos - runStart), out);
            out.append(kReplacementUtf8);
            runStart = ++pos;
        } else {
            pos += len;
        }
    }
    decodeRun(bytes.substr(runStart), out);
    return out;
}

std::string toCp932(std::string_view utf8) {
    // First a text both converters agree on: invalid sequences and characters without a mapping of
    // their own become "?", and the JIS forms of a few symbols take the code-page-932 form that Windows
    // writes for them.  The yen sign and the overline never become "\" or "~": such an ASCII byte
    // could change a path or a command.
    std::string clean;
    clean.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const size_t at = pos;
        char32_t c = decodeUtf8(utf8, pos);
        if (c == 0xFFFD && pos == at + 1) {
            clean += '?';
            continue;
        }
        switch (c) {
            case 0x00A2: c = 0xFFE0; break;  // cent sign
            case 0x00A3: c = 0xFFE1; break;  // pound sign
            case 0x00AC: c = 0xFFE2; break;  // not sign
            case 0x2014: c = 0x2015; break;  // em dash
            case 0x2016: c = 0x2225; break;  // double vertical line
            case 0x2212: c = 0xFF0D; break;  // minus sign
            case 0x301C: c = 0xFF5E; break;  // wave dash
            case 0x0080: case 0x00A5: case 0x203E: case 0xF8F0: case 0xF8F1: case 0xF8F2: case 0xF8F3:
                c = U'?';
                break;
            default: break;
        }
        appendUtf8(clean, c);
    }
    std::string out;
    out.reserve(clean.size());
    encodeRun(clean, out);
    return out;
}

}  // namespace base
