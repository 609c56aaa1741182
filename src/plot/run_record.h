// The run's record: what a plot run did, written line by line as it goes, so that a program that is
// ended (even by TerminateProcess) loses at most the sheet in hand; read back, it tells which drawings
// a broken run did not reach.
//
// One file per run in the folder "log" beside the main settings file, named by the run's start:
// "20261217-203015.csv" ("20261217-203015-2.csv", "-3" ... when that name is taken).  Starting a record
// deletes the oldest such files beyond the newest kRecordsKept; other files there are left alone.
//
// The file is CSV as the scale table writes it: UTF-8 with a byte order mark (a spreadsheet opens it
// with the Japanese names; Shift-JIS would turn characters it cannot hold into "?" and lose the way back
// to the drawing), CR LF after each line, a cell quoted when it holds a comma, a quote or a line break,
// and a cell that a spreadsheet would run as a formula after an apostrophe (base::spreadsheetText).
// A cell that itself begins with an apostrophe gets one more, so that reading takes one from any cell.
//
//   時刻,図面,フォルダ,レイアウト,ボタン,デバイス,用紙,尺度,結果,理由,枚目
//   2026/12/17 20:30:15,平面図.dwg,C:\図面,,ボタン1,,,,予定,,
//   2026/12/17 20:30:15,立面図.dwg,C:\図面,,ボタン1,,,,予定,,
//   2026/12/17 20:31:02,平面図.dwg,C:\図面,,ボタン1,DWG To PDF.pc3,ISO A3,1:100,印刷,,1/1
//   2026/12/17 20:31:40,立面図.dwg,C:\図面,配置1,ボタン1,DWG To PDF.pc3,ISO A3,1:1,未印刷,<reason>,1/2
//   2026/12/17 20:32:05,立面図.dwg,C:\図面,配置2,ボタン1,DWG To PDF.pc3,ISO A3,1:1,印刷,,2/2
//   2026/12/17 20:32:06,,,,ボタン1,,,,終了,2 図面中 1 図面を印刷、印刷 2 枚（うち注意付き 0 枚）、未印刷 1 枚,
//
// 時刻: when the line was written (yyyy/mm/dd hh:mm:ss).  図面, フォルダ: the drawing's file name and
// its folder (a drive's root keeps its "\": "C:\").  レイアウト: empty for the model, "（現在のレイアウト）"
// for the layout a drawing showed when the run plotted that one.  結果: "予定" for
// each drawing of the run's list, written at the start; "印刷", "未印刷" or "注意付きで印刷" for each
// sheet as it ends, or for a drawing that never got as far as a sheet; the run's end on the last line
// ("終了", "中止", "AutoCAD終了", "AutoCAD応答なし", "エラー") with the counts in 理由.  理由: why a
// sheet did not come out, or the note of one that came out with a note.  枚目: "k/n", the sheet's place
// among its drawing's n sheets; empty for a drawing without a sheet.
//
// A record without the end line is a broken run.  The drawing in hand when it broke is the one after
// the last line's drawing, or the last line's drawing itself when its 枚目 says more sheets were to come.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/local_time.h"

namespace plot {

inline constexpr int kRecordsKept = 100;

// The folder of the records: "log" beside the main settings file.
std::filesystem::path recordFolder(const std::filesystem::path& settingsFile);

// "2026/12/17 20:30:15", as the record's time column and the resume question show a time.
std::string recordTimeText(const base::LocalTime& time);

using Clock = std::function<base::LocalTime()>;

enum class SheetOutcome { kPlotted, kMissed, kNoted };
// How a run ended.
enum class RunEnd { kFinished, kStopped, kAcadEnded, kAcadHung, kError, kBroken };

// The result column's words: "印刷", "未印刷", "注意付きで印刷"; "終了", "中止", "AutoCAD終了",
// "AutoCAD応答なし", "エラー".
std::string_view outcomeText(SheetOutcome outcome);
std::string_view runEndText(RunEnd end);

// One sheet as it ended, or a drawing that never got as far as a sheet.
struct SheetLine {
    std::string drawing;  // full path, as in the run's drawing list
    std::string layout;   // empty for the model
    std::string device;
    std::string paper;
    std::string scale;  // as the run gave it to AutoCAD
    SheetOutcome outcome = SheetOutcome::kPlotted;
    std::string reason;  // why it did not come out, or the note of a sheet plotted with one
    // The sheet's place among the drawing's sheets, from 1; 0 and 0 for a drawing without a sheet.
    int sheet = 0;
    int sheets = 0;
};

// The counts of the end line.  Sheets plotted include those with a note.
struct RunCounts {
    int drawings = 0;         // in the run's list
    int drawingsPlotted = 0;  // every sheet came out
    int sheetsPlotted = 0;
    int sheetsNoted = 0;
    int sheetsMissed = 0;

    bool operator==(const RunCounts&) const = default;
};
// "5 図面中 4 図面を印刷、印刷 7 枚（うち注意付き 1 枚）、未印刷 2 枚", and back.
std::string countsText(const RunCounts& counts);
std::optional<RunCounts> parseCountsText(std::string_view text);

// The record of one run, written as it goes.  Never throws: a record that cannot be written says so
// once through error(), and the run goes on without it.
class RunRecord {
public:
    // Makes the folder and the file, writes the header and the run's drawing list, and deletes the oldest
    // records beyond kRecordsKept.
    RunRecord(const std::filesystem::path& folder, std::string button,
              const std::vector<std::string>& drawings, Clock clock = base::localNow);
    // A record that was not ended by runEnded ends with "エラー": the run was left by an error.
    ~RunRecord();
    RunRecord(const RunRecord&) = delete;
    RunRecord& operator=(const RunRecord&) = delete;

    // The file of this record (also when it could not be made).
    const std::filesystem::path& file() const { return file_; }
    // "印刷の記録 <file> に書き込めません" from the first write that failed; nothing is written after
    // it, so that the record has no gap (it then reads as a broken run).
    const std::optional<std::string>& error() const { return error_; }

    // One line, written and handed to the system at once.
    void sheetEnded(const SheetLine& line) noexcept;
    // The last line, with the counts of the lines written; later calls write nothing.
    void runEnded(RunEnd end) noexcept;

private:
    void start(const std::filesystem::path& folder, const base::LocalTime& now,
               const std::vector<std::string>& drawings);
    // Writes the line and keeps it for the counts; false (and the record stopped) when it failed.
    bool writeRow(std::vector<std::string> row);
    void fail();

    std::filesystem::path file_;
    std::string button_;
    Clock clock_;
    base::AppendFile out_;
    std::optional<std::string> error_;
    bool ended_ = false;
    std::vector<std::vector<std::string>> written_;  // the lines below the header, as the counts need them
};

// --- reading a record back ------------------------------------------------------------------------

enum class DrawingState {
    kPlotted,     // every sheet came out
    kMissed,      // reached, and a sheet did not come out (or not all of them were written)
    kInHand,      // a broken run broke on it
    kNotReached,  // after it
};

struct RecordedDrawing {
    std::string path;  // full path
    DrawingState state = DrawingState::kNotReached;

    bool operator==(const RecordedDrawing&) const = default;
};

struct RecordedRun {
    base::LocalTime start;
    std::string button;
    std::vector<RecordedDrawing> drawings;  // in the run's order
    std::optional<RunEnd> end;              // none: the run broke
    std::optional<RunCounts> counts;        // as the end line gives them

    bool broken() const { return !end.has_value(); }
    int drawingsPlotted() const;
    // The drawing in hand first, then the ones not reached, in the run's order.
    std::vector<std::string> notReached() const;
};

// The record in `file`; none when it cannot be read or is no record.  A line cut short at the end of
// the file (the program was ended while writing it) is left out.  A record saved again by a spreadsheet
// in Shift-JIS (no byte order mark) reads too.
std::optional<RecordedRun> readRecord(const std::filesystem::path& file);
// A broken record gets its end line "中断" with the counts of its lines (a line cut short at its end
// goes), so that it is no longer taken for a run to resume.  Throws base::Error when it cannot be
// written.
void endBrokenRecord(const std::filesystem::path& file, Clock clock = base::localNow);
// The record of the newest run in `folder` (by its name), none when there is none.
std::optional<std::filesystem::path> newestRecord(const std::filesystem::path& folder);

}  // namespace plot
