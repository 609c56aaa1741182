// libFuzzer target: what the scale check reads from AutoCAD for one drawing -- the command lines
// answering DIMSCALE, LIMMIN and LIMMAX (fed as three lines of the input), reduced to their
// defaults, the limits read as points, and the scales and table row made from them; and the part
// of a history that is new since an earlier copy (the input split in two).  Reading the replies off
// AutoCAD's windows needs those windows; this target takes the same steps on the replies' text.
// None of them may fail on any text.
#include <cmath>
#include <cstdlib>
#include <string>

#include "acad/kv_control.h"
#include "acad/reply.h"
#include "base/error.h"
#include "base/utf8.h"
#include "fuzz_check.h"
#include "scale/scale_check.h"
#include "scale/scale_data.h"
#include "scale/texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // What is new is always the end of the later copy.
    std::string added = acad::historyAfter(std::string_view(text).substr(0, size / 2), text);
    check(added.size() <= text.size() && text.compare(text.size() - added.size(), added.size(), added) == 0);

    std::string replies[3];
    bool layout = false;
    std::size_t start = 0;
    for (int k = 0; k < 3; ++k) {
        std::size_t end = k < 2 ? text.find('\n', start) : std::string::npos;
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // LIMMIN answered by the command prompt: a layout is current.
        if (k == 1) layout = acad::showsCommandPrompt(line);
        replies[k] = acad::reducePromptDefault(line);
        start = std::min(end + 1, text.size());
    }

    scale::ScaleStruct s;
    s.DimScale = replies[0];
    const std::string& minText = replies[1];
    const std::string& maxText = replies[2];
    if (layout) {
        scale::fillMarker(s, scale::kLayoutMarker);
    } else {
        auto lower = scale::parsePoint(minText);
        auto upper = scale::parsePoint(maxText);
        if (!lower || !upper) {
            scale::UnreadableLimits e(lower ? scale::kLimMax : scale::kLimMin, lower ? maxText : minText);
            check(!e.messageFor("a.dwg").empty());
            check(e.note("a.dwg").FileName == "a.dwg");
        } else {
            auto [x0, y0] = *lower;
            auto [x1, y1] = *upper;
            check(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1));
            scale::fillFromLimits(s, x0, y0, x1, y1);
            if (s.ScaleA3.empty()) check(!s.ScaleOk);  // the limits-not-set marker
            else
                for (const std::string* m : {&s.ScaleA0, &s.ScaleA1, &s.ScaleA2, &s.ScaleA3, &s.ScaleA4})
                    check(m->rfind("1/", 0) == 0 && m->size() > 2);
            (void)scale::pointText(x0, y0);
            (void)scale::pointText(x1, y1);
        }
        s.LimMin = minText;
        s.LimMax = maxText;
    }
    s.FileName = text;
    auto row = scale::tableRow(s);
    check(row.size() == 9);
    return 0;
}
