// libFuzzer target: the paper listing of the paper acquisition -- the text copied out of AutoCAD's
// text window, split into lines, and the paper lines taken below the last heading of the list.
// Neither may fail on any text; every paper is a trimmed piece of one copied line.
#include <cstdlib>
#include <optional>
#include <string>

#include "base/lines.h"
#include "base/utf8.h"
#include "fuzz_check.h"
#include "settings/paper_acquisition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The clipboard's text reaches the reader as UTF-8; invalid bytes are fed as well.
    std::string text(reinterpret_cast<const char*>(data), size);
    bool valid = base::isValidUtf8(text);

    std::vector<std::string> lines = base::splitLines(text);
    std::size_t total = 0;
    for (const std::string& line : lines) {
        check(line.find_first_of("\r\n") == std::string::npos);
        check(text.find(line) != std::string::npos);
        total += line.size();
    }
    check(total <= text.size());

    std::optional<std::vector<std::string>> listed = settings::papersFromListing(lines);
    if (!listed) return 0;
    const std::vector<std::string>& papers = *listed;
    check(papers.size() < lines.size());
    // The papers are the last lines, in order.
    std::size_t offset = lines.size() - papers.size();
    for (std::size_t i = 0; i < papers.size(); ++i) {
        check(lines[offset + i].find(papers[i]) != std::string::npos);
        if (valid) check(base::isValidUtf8(papers[i]));
        check(base::trim(papers[i]) == papers[i]);
    }
    return 0;
}
