#include "archive/nfc.h"

#include <windows.h>

#include <climits>

#include "base/utf8.h"
#include "base/wide.h"

namespace archive {

std::string composeNfc(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX / 4 || !base::isValidUtf8(utf8)) return std::string(utf8);
    const std::wstring in = base::toWide(utf8);
    const int length = static_cast<int>(in.size());
    // The first call gives an estimate; the second the length actually written.
    int room = NormalizeString(NormalizationC, in.data(), length, nullptr, 0);
    for (int attempt = 0; attempt < 3 && room > 0; ++attempt) {
        std::wstring out(static_cast<std::size_t>(room), L'\0');
        const int n = NormalizeString(NormalizationC, in.data(), length, out.data(), room);
        if (n > 0) return base::fromWide(std::wstring_view(out.data(), static_cast<std::size_t>(n)));
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        room = -n;  // a larger estimate
    }
    return std::string(utf8);
}

}  // namespace archive
