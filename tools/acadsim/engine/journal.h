// The records that tests compare against.
//
// acadsim-input.log: one line per input received (one WM_COPYDATA, however many lines it holds),
// the text decoded from CP932 to UTF-8 and escaped so that it stays on one line: "\" as \\,
// newline as \n, carriage return as \r, tab as \t, ESC as \e, any other control character as
// \xNN (two upper-case hex digits).  Input that arrives while acadsim is busy is journaled when it
// arrives, not when it is carried out.
//
// acadsim-plots.jsonl: one JSON object per finished plot, fields in this order: drawing (full
// path), layout ("Model" or the layout's name), device, paper, units ("mm" or "inch"), orientation
// ("landscape" or "portrait"), area ("display", "extents", "limits", "layout" or
// "window x1,y1 x2,y2"), scale ("fit" or "A:B", e.g. "1:100"), offset ("center" or "x,y"),
// style (the plot style table or "なし"), file (full path of the output file, "" when none).
// Both files are UTF-8, lines end with "\n", and are appended to (never truncated).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace acadsim {

struct PlotRecord {
    std::string drawing, layout, device, paper, units, orientation, area, scale, offset, style, file;
};

std::string escapeInput(std::string_view utf8);
std::string jsonLine(const PlotRecord& r);  // without the final newline

class Journal {
public:
    explicit Journal(std::filesystem::path dir) : dir_(std::move(dir)) {}
    std::filesystem::path inputPath() const { return dir_ / "acadsim-input.log"; }
    std::filesystem::path plotPath() const { return dir_ / "acadsim-plots.jsonl"; }
    // A journal that cannot be written is skipped: the stand-in goes on.
    void input(std::string_view utf8) const;
    void plot(const PlotRecord& r) const;

private:
    std::filesystem::path dir_;
};

}  // namespace acadsim
