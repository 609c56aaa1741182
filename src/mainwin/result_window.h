// The result window "印刷結果" as logic: after a plot run that did not plot everything, the drawings
// and sheets that did not come out, one row each, with the counts above them.  The rows go to the
// clipboard and to CSV files through the scale table's export (the same cells as shown).
#pragma once

#include "base/window_position.h"
#include "desk/desktop.h"
#include "plot/run_result.h"
#include "scale/export/table_text.h"

#include <filesystem>
#include <string>

namespace mainwin {

inline constexpr const char* kResultWindowCaption = "印刷結果";
inline constexpr const char* kResultWindowSection = "ResultWindow";
// The folder last: it is the longest, and the reason stays in sight.
inline constexpr const char* kResultHeaders[] = {"図面", "レイアウト", "理由", "フォルダ"};
inline constexpr int kResultColumns = 4;
// "n 図面中 m 図面を印刷しました", "n シート中 m シートを印刷しました"
inline constexpr const char* kCountOf = " 図面中 ";
inline constexpr const char* kCountPlotted = " 図面を印刷しました";
inline constexpr const char* kSheetCountOf = " シート中 ";
inline constexpr const char* kSheetCountPlotted = " シートを印刷しました";

// The reason column of a sheet plotted with a note: the note follows.
inline constexpr const char* kNotedStart = "注意付きで印刷: ";
// After the sheet count: "（うち k シートは注意付き）".
inline constexpr const char* kNotedCountStart = "（うち ";
inline constexpr const char* kNotedCountEnd = " シートは注意付き）";

// "記録を開く" when the run's record is gone or the shell does not open it: the file follows (and
// after it, for the shell, what to do when no program opens CSV files).
inline constexpr const char* kRecordMissingStart = "印刷の記録が見つかりません。\r\n\r\n";
inline constexpr const char* kRecordCannotOpenStart = "印刷の記録を開けません。\r\n\r\n";
inline constexpr const char* kRecordCannotOpenEnd =
    "\r\n\r\nCSV "
    "ファイルを開くプログラムがないときは、\r\nメニューの［ファイル］－［印刷の記録フォルダを開く］から\r\n"
    "メモ帳などで開いてください。";

// The designed place and size (the window opens there until it has been moved).
inline constexpr base::WindowBounds kResultDesignedBounds{200, 160, 600, 360};

std::string drawingCountText(const plot::RunResult& result);
std::string sheetCountText(const plot::RunResult& result);
// The rows as shown: the header row, then per entry the drawing's file name, the layout (empty where
// there is none), the reason and the drawing's folder; the missed sheets first, then those plotted
// with a note.
scale::Table resultTable(const plot::RunResult& result);

// "記録を開く": the run's record opened with the shell, owned by `owner`.  base::Error when the file is
// gone or the shell does not take it.
void openRunRecord(desk::Desktop& desk, desk::Hwnd owner, const std::filesystem::path& record);

// The window, shown by the main window after such a run; modal, owned by the main window.
class RunResultUi {
public:
    virtual ~RunResultUi() = default;
    // The window keeps its place in `settingsFile` (section "ResultWindow").  "記録を開く" opens the
    // run's record (result.record); it is off when the run has none.
    virtual void ShowRunResult(desk::Hwnd owner, const plot::RunResult& result,
                               const std::filesystem::path& settingsFile) = 0;
};

}  // namespace mainwin
