// libFuzzer target: the ZIP central directory, local headers and inflate.
#include "archive/zip_reader.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    archive::MemorySource src(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        archive::ZipReader reader(src);
        readEverything(reader);
    } catch (const archive::FormatError&) {
    }
    return 0;
}
