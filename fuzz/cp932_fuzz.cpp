// libFuzzer target: the CP932 codec in both directions on any bytes.  Decoding always gives valid
// UTF-8, encoding keeps ASCII as it is, and a decode-encode round settles after one pass.
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/cp932.h"
#include "base/utf8.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::string decoded = base::fromCp932(bytes);
    check(base::isValidUtf8(decoded));
    std::string settled = base::fromCp932(base::toCp932(decoded));
    check(base::isValidUtf8(settled));
    check(base::fromCp932(base::toCp932(settled)) == settled);

    // The same bytes read as UTF-8: every character becomes one CP932 character or "?", and an
    // ASCII byte only ever comes from the same ASCII character.
    std::string encoded = base::toCp932(bytes);
    check(encoded.size() <= 2 * bytes.size());
    bool ascii = true;
    for (unsigned char c : bytes) ascii = ascii && c < 0x80;
    if (ascii) check(encoded == bytes);
    return 0;
}
