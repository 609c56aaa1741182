// libFuzzer target: the LZH header reader and every decoder.
#include "archive/lzh_reader.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    archive::MemorySource src(std::string_view(reinterpret_cast<const char*>(data), size));
    archive::LzhReader reader(src);
    readEverything(reader);
    return 0;
}
