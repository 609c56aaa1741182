// libFuzzer target: what is read from AutoCAD's windows -- the command line (prompt recognition,
// the default of a prompt, variable replies, plot file proposals, points) and the text window's
// history (the layout listing).  None of them may fail on any text; each answer is a piece of the
// text it was given.
#include <cstdlib>
#include <string>
#include <string_view>

#include "acad/kv_control.h"
#include "base/error.h"
#include "base/utf8.h"
#include "fuzz_check.h"
#include "plot/calc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The windows' texts reach these readers as UTF-8 (the desk converts them); invalid bytes are
    // fed as well, since a reader must not rely on what it was promised.
    std::string text(reinterpret_cast<const char*>(data), size);
    bool valid = base::isValidUtf8(text);

    (void)acad::showsCommandPrompt(text);
    (void)acad::isTextWindowTitle(text);
    (void)acad::isStartingCommandLine(text);
    std::string def = acad::reducePromptDefault(text);
    check(text.find(def) != std::string::npos);
    if (valid) check(base::isValidUtf8(def));

    std::string number = plot::layoutScaleNumber(text);
    check(text.find(number) != std::string::npos);
    std::string base = plot::plotFileBaseName(text);
    if (valid) check(base::isValidUtf8(base));
    (void)plot::parsePoint(text);
    try {
        (void)plot::paperDiagonal(text);
    } catch (const base::Error&) {
    }

    for (auto sort : {store::FileSort::Ascending, store::FileSort::Descending}) {
        auto names = plot::layoutNamesFromHistory(text, sort);
        for (const std::string& n : names) {
            if (valid) check(base::isValidUtf8(n));
            check(n.size() <= text.size());
        }
    }
    return 0;
}
