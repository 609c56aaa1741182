// The run's record: its lines as a run writes them, the end line, the names and the number of files
// kept, a record that cannot be written, and reading a record back to find what a broken run left.
#include "plot/run_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cp932.h"
#include "base/files.h"
#include "temp_folder.h"

namespace plot {

void PrintTo(const RecordedDrawing& d, std::ostream* os) {
    *os << "{" << d.path << ", " << static_cast<int>(d.state) << "}";
}

namespace {

namespace fs = std::filesystem;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kHeader = "時刻,図面,フォルダ,レイアウト,ボタン,デバイス,用紙,尺度,結果,理由,枚目\r\n";

const std::string kPlan = "C:\\図面\\平面図.dwg";
const std::string kElevation = "C:\\図面\\立面図.dwg";
const std::string kSection = "\\\\server\\共有\\断面図.dxf";

SheetLine sheet(const std::string& drawing, SheetOutcome outcome, int place, int of, std::string layout = "",
                std::string reason = "") {
    return {drawing, std::move(layout), "DWG To PDF.pc3",  "ISO A3",
            "1:100", outcome,           std::move(reason), place,
            of};
}

class RunRecordTest : public ::testing::Test {
protected:
    fs::path log() const { return dir.path() / "log"; }
    std::string bytesOf(const fs::path& file) const { return base::readFileBytes(file).value_or("<none>"); }
    // A file beside the records, written plainly (many of them: no flush to disk for each).
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(log() / base::pathFromUtf8(name), std::ios::binary) << bytes;
    }
    RunRecord start(const std::vector<std::string>& drawings) { return {log(), "ボタン1", drawings, clock}; }
    // The record files in the folder, by name.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(log()))
            out.push_back(base::pathToUtf8(e.path().filename()));
        std::sort(out.begin(), out.end());
        return out;
    }

    TempFolder dir;
    base::LocalTime now{2026, 12, 17, 20, 30, 15};
    Clock clock = [this] { return now; };
};

TEST_F(RunRecordTest, WritesTheListAtTheStartAndEachLineTheMomentItEnds) {
    auto record =
        std::make_unique<RunRecord>(log(), "ボタン1", std::vector{kPlan, kElevation, kSection}, clock);
    ASSERT_FALSE(record->error());
    EXPECT_EQ(record->file(), log() / "20261217-203015.csv");
    std::string expected = kBom + kHeader +
                           "2026/12/17 20:30:15,平面図.dwg,C:\\図面,,ボタン1,,,,予定,,\r\n"
                           "2026/12/17 20:30:15,立面図.dwg,C:\\図面,,ボタン1,,,,予定,,\r\n"
                           "2026/12/17 20:30:15,断面図.dxf,\\\\server\\共有,,ボタン1,,,,予定,,\r\n";
    EXPECT_EQ(bytesOf(record->file()), expected);

    // Each line is in the file as soon as the call returns.
    now.minute = 31;
    record->sheetEnded(sheet(kPlan, SheetOutcome::kPlotted, 1, 1));
    expected += "2026/12/17 20:31:15,平面図.dwg,C:\\図面,,ボタン1,DWG To PDF.pc3,ISO A3,1:100,印刷,,1/1\r\n";
    EXPECT_EQ(bytesOf(record->file()), expected);
    record->sheetEnded(
        sheet(kElevation, SheetOutcome::kMissed, 1, 2, "配置1", "開くことができません, 再試行"));
    record->sheetEnded(
        sheet(kElevation, SheetOutcome::kNoted, 2, 2, "配置2", "尺度 1:3 は疑わしい尺度ですが"));
    record->sheetEnded({kSection, "", "", "", "", SheetOutcome::kMissed,
                        "AutoCADが応答しないため、印刷されませんでした", 0, 0});
    expected +=
        "2026/12/17 20:31:15,立面図.dwg,C:\\図面,配置1,ボタン1,DWG To PDF.pc3,ISO A3,1:100,未印刷,"
        "\"開くことができません, 再試行\",1/2\r\n"
        "2026/12/17 20:31:15,立面図.dwg,C:\\図面,配置2,ボタン1,DWG To PDF.pc3,ISO A3,1:100,注意付きで印刷,"
        "尺度 1:3 は疑わしい尺度ですが,2/2\r\n"
        "2026/12/17 20:31:15,断面図.dxf,\\\\server\\共有,,ボタン1,,,,未印刷,"
        "AutoCADが応答しないため、印刷されませんでした,\r\n";
    EXPECT_EQ(bytesOf(record->file()), expected);

    record->runEnded(RunEnd::kFinished);
    expected +=
        "2026/12/17 20:31:15,,,,ボタン1,,,,終了,"
        "3 図面中 1 図面を印刷、印刷 2 枚（うち注意付き 1 枚）、未印刷 2 枚,\r\n";
    EXPECT_EQ(bytesOf(record->file()), expected);
    // Nothing after the end, nor when the record goes.
    record->sheetEnded(sheet(kPlan, SheetOutcome::kPlotted, 1, 1));
    record->runEnded(RunEnd::kError);
    const fs::path file = record->file();
    record.reset();
    EXPECT_EQ(bytesOf(file), expected);
    EXPECT_FALSE(fs::exists(file.parent_path() / "20261217-203015-2.csv"));
}

// The end line names the end, its counts read back, and a record left without one ends as an error.
TEST_F(RunRecordTest, TheLastLineSaysHowTheRunEnded) {
    const std::pair<RunEnd, std::string> ends[] = {{RunEnd::kFinished, "終了"},
                                                   {RunEnd::kStopped, "中止"},
                                                   {RunEnd::kAcadEnded, "AutoCAD終了"},
                                                   {RunEnd::kAcadHung, "AutoCAD応答なし"},
                                                   {RunEnd::kError, "エラー"}};
    for (const auto& [end, text] : ends) {
        ++now.second;
        fs::path file;
        {
            RunRecord record = start({kPlan, kElevation});
            record.sheetEnded(sheet(kPlan, SheetOutcome::kPlotted, 1, 1));
            if (end != RunEnd::kError) record.runEnded(end);  // an error: the record is left without an end
            file = record.file();
        }
        const std::string bytes = bytesOf(file);
        EXPECT_TRUE(
            bytes.ends_with(",,,,ボタン1,,,," + text +
                            ",2 図面中 1 図面を印刷、印刷 1 枚（うち注意付き 0 枚）、未印刷 0 枚,\r\n"))
            << bytes;
        const auto run = readRecord(file);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->end, end);
        EXPECT_EQ(run->counts, (RunCounts{2, 1, 1, 0, 0}));
        EXPECT_FALSE(run->broken());
        // A run that ended, however, left no drawing in hand.
        EXPECT_EQ(run->drawings, (std::vector<RecordedDrawing>{{kPlan, DrawingState::kPlotted},
                                                               {kElevation, DrawingState::kNotReached}}));
    }
}

TEST(RunRecordCounts, ReadBackAsWrittenAndNothingElse) {
    const RunCounts counts{12, 10, 31, 2, 3};
    EXPECT_EQ(countsText(counts), "12 図面中 10 図面を印刷、印刷 31 枚（うち注意付き 2 枚）、未印刷 3 枚");
    EXPECT_EQ(parseCountsText(countsText(counts)), counts);
    for (const char* junk :
         {"", "12 図面中", "x 図面中 1 図面を印刷、印刷 1 枚（うち注意付き 0 枚）、未印刷 0 枚",
          "1 図面中 1 図面を印刷、印刷 1 枚（うち注意付き 0 枚）、未印刷 0 枚 以上",
          "-1 図面中 1 図面を印刷、印刷 1 枚（うち注意付き 0 枚）、未印刷 0 枚"})
        EXPECT_FALSE(parseCountsText(junk)) << junk;
}

// Drawing names come from received archives: a name that a spreadsheet would run stays a name in the
// file, and reads back as it was, also one that begins with an apostrophe itself.
TEST_F(RunRecordTest, CellsASpreadsheetWouldRunAreWrittenAsText) {
    const std::string hyperlink = "C:\\受信\\=SUM(A1,A2).dwg";
    const std::string plus = "C:\\受信\\+81 計画.dwg";
    const std::string quote = "C:\\受信\\'=1+2.dwg";
    RunRecord record = start({hyperlink, plus, quote});
    record.sheetEnded(sheet(hyperlink, SheetOutcome::kMissed, 1, 1, "@SUM(A1)", "-2+3"));
    const std::string bytes = bytesOf(record.file());
    EXPECT_NE(bytes.find(",\"'=SUM(A1,A2).dwg\",C:\\受信,,"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(",'+81 計画.dwg,"), std::string::npos);
    EXPECT_NE(bytes.find(",''=1+2.dwg,"), std::string::npos);
    EXPECT_NE(bytes.find(",'@SUM(A1),"), std::string::npos);
    EXPECT_NE(bytes.find(",未印刷,'-2+3,1/1\r\n"), std::string::npos);

    const auto run = readRecord(record.file());
    ASSERT_TRUE(run);
    EXPECT_EQ(run->drawings, (std::vector<RecordedDrawing>{{hyperlink, DrawingState::kMissed},
                                                           {plus, DrawingState::kInHand},
                                                           {quote, DrawingState::kNotReached}}));
}

// Names outside Shift-JIS (a surrogate pair, a Korean letter) come back too: the way back to the
// drawing.  A record saved again in Shift-JIS by a spreadsheet still reads.
TEST_F(RunRecordTest, JapaneseNamesComeBackAsTheyWere) {
    const std::vector<std::string> drawings = {
        "D:\\𠮷野\\～①ﾃｽﾄ 表.dwg", "D:\\設計\\한글.dwg", "D:\\ソ能表\\予定.dwg", "C:\\ルート.dwg",
        "/home/太郎/図面.dwg",     "/直下.dwg",          "名前だけ.dwg"};
    RunRecord record = start(drawings);
    record.sheetEnded(sheet(drawings[0], SheetOutcome::kPlotted, 1, 1));
    EXPECT_NE(bytesOf(record.file()).find(",ルート.dwg,C:\\,,"), std::string::npos);
    const auto run = readRecord(record.file());
    ASSERT_TRUE(run);
    ASSERT_EQ(run->drawings.size(), drawings.size());
    for (std::size_t i = 0; i < drawings.size(); ++i) EXPECT_EQ(run->drawings[i].path, drawings[i]);
    EXPECT_EQ(run->notReached(), std::vector(drawings.begin() + 1, drawings.end()));

    const std::vector<std::string> shiftJis = {"D:\\ソ能表\\予定.dwg", "D:\\図面\\～①ﾃｽﾄ 表.dwg"};
    RunRecord second = start(shiftJis);
    second.runEnded(RunEnd::kStopped);
    const std::string utf8 = bytesOf(second.file()).substr(kBom.size());
    base::writeFileAtomically(second.file(), base::toCp932(utf8));
    const auto saved = readRecord(second.file());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->end, RunEnd::kStopped);
    EXPECT_EQ(saved->notReached(), shiftJis);
}

TEST_F(RunRecordTest, ARecordNamedByItsStartTakesTheNextNumberWhenTheNameIsTaken) {
    fs::create_directories(log());
    base::writeFileAtomically(log() / "20261217-203015.csv", "someone else's");
    RunRecord first = start({kPlan});
    RunRecord second = start({kPlan});
    EXPECT_EQ(first.file(), log() / "20261217-203015-2.csv");
    EXPECT_EQ(second.file(), log() / "20261217-203015-3.csv");
    EXPECT_EQ(bytesOf(log() / "20261217-203015.csv"), "someone else's");
    now = {2027, 1, 2, 3, 4, 5};
    EXPECT_EQ(start({kPlan}).file(), log() / "20270102-030405.csv");
}

// Starting a record deletes the oldest records beyond 100, never itself (a clock set back), and
// nothing else in the folder.
TEST_F(RunRecordTest, KeepsTheNewestHundredRecordsAndNothingElseIsTouched) {
    fs::create_directories(log() / "20200101-000000.csv");  // a folder, not a record
    std::vector<std::string> others = {"readme.txt",          "20200101-000000.csv.bak",
                                       "2020-01-01.csv",      "20200101-000000-1.csv",
                                       "20200101-00000x.csv", "20200101-000000-.csv"};
    for (const auto& name : others) put(name, "x");
    // 104 records on 104 days, the oldest first; the "-2" of a day is newer than the day itself.
    std::vector<std::string> records;
    for (int i = 0; i < 103; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "2026%02d%02d-120000.csv", 1 + i / 28, 1 + i % 28);
        records.push_back(name);
    }
    records.insert(records.begin() + 1, "20260101-120000-2.csv");
    records.insert(records.begin() + 2, "20260101-120000-10.csv");
    for (const auto& name : records) put(name, "x");
    ASSERT_EQ(records.size(), 105u);

    // 105 and the new one: the 6 oldest go.
    RunRecord record = start({kPlan});
    ASSERT_FALSE(record.error());
    std::vector<std::string> expected(records.begin() + 6, records.end());
    expected.push_back("20261217-203015.csv");
    expected.insert(expected.end(), others.begin(), others.end());
    expected.push_back("20200101-000000.csv");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);

    // A clock set back: the new record is the oldest by its name, and stays.
    now = {2025, 1, 1, 0, 0, 0};
    RunRecord early = start({kPlan});
    EXPECT_TRUE(fs::exists(early.file()));
    EXPECT_FALSE(fs::exists(log() / records[6]));
    EXPECT_EQ(newestRecord(log()), log() / "20261217-203015.csv");
}

// The folder cannot be made (a file stands in its place): the record says so once, naming its file,
// and the run goes on without it.
TEST_F(RunRecordTest, ARecordThatCannotBeWrittenSaysSoOnceAndWritesNothing) {
    base::writeFileAtomically(log(), "not a folder");
    RunRecord record = start({kPlan});
    ASSERT_TRUE(record.error());
    EXPECT_EQ(*record.error(),
              "印刷の記録 " + base::pathToUtf8(log() / "20261217-203015.csv") + " に書き込めません");
    record.sheetEnded(sheet(kPlan, SheetOutcome::kPlotted, 1, 1));
    record.runEnded(RunEnd::kFinished);
    EXPECT_EQ(bytesOf(log()), "not a folder");
    EXPECT_FALSE(newestRecord(log()));
}

// What a broken run (no end line) left: the drawing in hand is the one after the last line's drawing,
// or that drawing itself when more of its sheets were to come.
TEST_F(RunRecordTest, ABrokenRecordNamesTheDrawingInHandAndTheOnesNotReached) {
    using S = DrawingState;
    struct Case {
        const char* what;
        std::vector<SheetLine> lines;
        std::vector<S> states;
    };
    const Case cases[] = {
        {"nothing ended", {}, {S::kInHand, S::kNotReached, S::kNotReached}},
        {"first drawing done",
         {sheet(kPlan, SheetOutcome::kPlotted, 1, 1)},
         {S::kPlotted, S::kInHand, S::kNotReached}},
        {"inside the second drawing's sheets",
         {sheet(kPlan, SheetOutcome::kNoted, 1, 1), sheet(kElevation, SheetOutcome::kPlotted, 1, 3, "配置1"),
          sheet(kElevation, SheetOutcome::kMissed, 2, 3, "配置2")},
         {S::kPlotted, S::kInHand, S::kNotReached}},
        {"second drawing missed without a sheet",
         {sheet(kPlan, SheetOutcome::kPlotted, 1, 1),
          {kElevation, "", "", "", "", SheetOutcome::kMissed, "x", 0, 0}},
         {S::kPlotted, S::kMissed, S::kInHand}},
        {"every drawing ended",
         {sheet(kPlan, SheetOutcome::kPlotted, 1, 1), sheet(kElevation, SheetOutcome::kMissed, 1, 1),
          sheet(kSection, SheetOutcome::kPlotted, 2, 2)},
         {S::kPlotted, S::kMissed, S::kPlotted}},
    };
    for (const Case& c : cases) {
        ++now.second;
        fs::path file;
        {
            RunRecord record = start({kPlan, kElevation, kSection});
            for (const SheetLine& line : c.lines) record.sheetEnded(line);
            file = record.file();
            // The program ends here: no end line, as after TerminateProcess.
            const std::string bytes = bytesOf(file);
            record.runEnded(RunEnd::kError);
            base::writeFileAtomically(file, bytes);
        }
        const auto run = readRecord(file);
        ASSERT_TRUE(run) << c.what;
        EXPECT_TRUE(run->broken()) << c.what;
        EXPECT_FALSE(run->counts) << c.what;
        EXPECT_EQ(run->start, now) << c.what;
        EXPECT_EQ(run->button, "ボタン1") << c.what;
        const std::vector<std::string> paths = {kPlan, kElevation, kSection};
        std::vector<RecordedDrawing> expected;
        std::vector<std::string> notReached;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            expected.push_back({paths[i], c.states[i]});
            if (c.states[i] == S::kInHand || c.states[i] == S::kNotReached) notReached.push_back(paths[i]);
        }
        EXPECT_EQ(run->drawings, expected) << c.what;
        EXPECT_EQ(run->notReached(), notReached) << c.what;
    }
}

// A line cut short by the end of the program does not count, be it a sheet's line or the end line; a
// drawing twice in the list is two drawings.
TEST_F(RunRecordTest, ALineCutShortDoesNotCountAndADrawingTwiceIsTwoDrawings) {
    RunRecord record = start({kPlan, kElevation, kPlan});
    record.sheetEnded(sheet(kPlan, SheetOutcome::kPlotted, 1, 1));
    record.sheetEnded(sheet(kElevation, SheetOutcome::kPlotted, 1, 1));
    const std::string twoLines = bytesOf(record.file());
    record.sheetEnded(sheet(kPlan, SheetOutcome::kMissed, 1, 1, "", "two\r\nlines"));
    record.runEnded(RunEnd::kFinished);
    const std::string whole = bytesOf(record.file());

    auto run = readRecord(record.file());
    ASSERT_TRUE(run);
    EXPECT_EQ(run->drawings, (std::vector<RecordedDrawing>{{kPlan, DrawingState::kPlotted},
                                                           {kElevation, DrawingState::kPlotted},
                                                           {kPlan, DrawingState::kMissed}}));
    EXPECT_EQ(run->drawingsPlotted(), 2);

    const std::size_t endLine = whole.rfind("2026/12/17");
    for (std::size_t cut : {endLine + 10, whole.size() - 2}) {
        base::writeFileAtomically(record.file(), whole.substr(0, cut));
        run = readRecord(record.file());
        ASSERT_TRUE(run);
        EXPECT_TRUE(run->broken());
        EXPECT_EQ(run->notReached(), std::vector<std::string>{}) << cut;  // the third drawing's line is whole
    }
    // Cut inside the third drawing's quoted two-line reason.
    base::writeFileAtomically(record.file(), whole.substr(0, whole.find("two\r\n") + 5));
    run = readRecord(record.file());
    ASSERT_TRUE(run);
    EXPECT_EQ(run->notReached(), std::vector<std::string>{kPlan});
    EXPECT_EQ(run->drawings[2].state, DrawingState::kInHand);
    EXPECT_TRUE(whole.starts_with(twoLines));
}

// Once the next start has asked about it, a broken record gets its end line, with the counts of its
// whole lines, and is no longer a run to resume; one that ended is left as it is.
TEST_F(RunRecordTest, ABrokenRecordEndsAsBrokenOffWithTheCountsOfItsWholeLines) {
    fs::path file;
    std::string whole;
    {
        RunRecord record = start({kPlan, kElevation, kSection});
        record.sheetEnded(sheet(kPlan, SheetOutcome::kPlotted, 1, 1));
        record.sheetEnded(sheet(kElevation, SheetOutcome::kMissed, 1, 2, "配置1", "two\r\nlines"));
        file = record.file();
        whole = bytesOf(file);
        record.runEnded(RunEnd::kError);
    }
    // Ended in the middle of the second line's two-line reason.
    base::writeFileAtomically(file, whole.substr(0, whole.find("two\r\n") + 5));
    ++now.minute;
    endBrokenRecord(file, clock);
    auto run = readRecord(file);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->end, RunEnd::kBroken);
    ASSERT_TRUE(run->counts);
    EXPECT_EQ(*run->counts, (RunCounts{3, 1, 1, 0, 0}));
    EXPECT_FALSE(run->broken());
    EXPECT_NE(bytesOf(file).find(",中断,"), std::string::npos);

    const std::string ended = bytesOf(file);
    endBrokenRecord(file, clock);
    EXPECT_EQ(bytesOf(file), ended) << "an ended record is left alone";
}

TEST_F(RunRecordTest, NoRecordToReadIsNoRecord) {
    EXPECT_FALSE(readRecord(log() / "20261217-203015.csv"));
    EXPECT_FALSE(newestRecord(log()));
    fs::create_directories(log());
    for (const std::string& bytes : {std::string(), kBom, kBom + "a,b,c\r\n", std::string("\x81\x40,\r\n")}) {
        base::writeFileAtomically(log() / "20261217-203015.csv", bytes);
        EXPECT_FALSE(readRecord(log() / "20261217-203015.csv"));
    }
    // A header alone: a run of no drawings that broke at once.
    base::writeFileAtomically(log() / "20261217-203015.csv", kBom + kHeader);
    const auto run = readRecord(log() / "20261217-203015.csv");
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->broken());
    EXPECT_TRUE(run->drawings.empty());
    EXPECT_EQ(run->start, now);  // from the name
}

TEST_F(RunRecordTest, TheNewestRecordGoesByTheStartInItsName) {
    fs::create_directories(log());
    for (const char* name : {"20261217-203015.csv", "20261217-203015-9.csv", "20261217-203015-10.csv",
                             "zz.csv", "20261217-203014-99.csv"})
        base::writeFileAtomically(log() / name, "x");
    EXPECT_EQ(newestRecord(log()), log() / "20261217-203015-10.csv");
    EXPECT_EQ(recordFolder(dir.path() / "dravex20.ini"), log());
    EXPECT_EQ(recordTimeText({2027, 1, 2, 3, 4, 5}), "2027/01/02 03:04:05");
}

}  // namespace
}  // namespace plot
