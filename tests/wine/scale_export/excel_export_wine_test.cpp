// The Excel export under Wine against xlsim, our "Excel.Application" stand-in, registered by
// xlsim-register.sh before this program runs: the calls and the cells as xlsim's journal shows them,
// a second press, a refused start, a failing call and a hung one.  A separate run without any registration checks
// the message of a missing Excel.  Message boxes are answered from a helper thread, as a user would.
#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include "base/files.h"
#include "drive.h"
#include "scale/export/win32/com_apartment.h"
#include "scale/export/win32/excel_export.h"
#include "wine_helpers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace scale::win32 {
namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = 20000;

const Table kTable = {
    {"図面名", "A0", "A1", "A2", "A3", "A4", "DIMSCALE", "LIMMIN", "LIMMAX"},
    {"平面図.dwg", "レイアウ", "トが印刷", "", "", "", "1.0000", "0.0000,0.0000", "420.0000,297.0000"},
    {"立面図.dwg", "1/35.32", "1/49.96", "1/70.71", "1/100", "1/141.42", "100.0000", "0,0", "42000,29700"},
    {"詳細 図.dxf", "1/50", "1/70.71", "1/100", "1/141.42", "1/200", "50.0000", "0,0", "21000,14850"},
};

struct Box {
    std::string caption, text;
};

// The boxes for a failure message: each caption and text.
std::string describe(const std::vector<Box>& boxes) {
    std::string out = std::to_string(boxes.size()) + " box(es)";
    for (const Box& b : boxes) out += "\n  [" + b.caption + "] " + b.text;
    return out;
}

// A helper thread that answers every message box of this program with OK and keeps each box once,
// in the order they came, once it shows its caption and text.  A box whose texts cannot be read
// within the time-out is answered and kept all the same, with what was read: no press waits for
// ever on it and none goes uncounted.  `eachRound` runs in the helper's loop before the boxes.
class BoxUser {
public:
    explicit BoxUser(std::function<void()> eachRound = {})
        : eachRound_(std::move(eachRound)), thread_([this] { run(); }) {}
    ~BoxUser() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
    }

    // Stops the helper once the press has returned: the boxes it answered.  A box of this program
    // still open then was not waited for by the press, which is a failure.
    std::vector<Box> finish() {
        done_ = true;
        thread_.join();
        for (const drive::MessageBoxInfo& b : ownBoxes()) {
            ADD_FAILURE() << "a message box is still open after the press: [" << b.caption << "] " << b.text;
            drive::answer(b.window, "OK");
        }
        return boxes_;
    }
    // When the first box showed (GetTickCount64); 0 before.
    ULONGLONG firstBoxAt() const { return firstAt_; }

private:
    static std::vector<drive::MessageBoxInfo> ownBoxes() {
        std::vector<drive::MessageBoxInfo> out;
        for (const drive::MessageBoxInfo& b : drive::messageBoxes()) {
            DWORD process = 0;
            GetWindowThreadProcessId(b.window, &process);
            if (process == GetCurrentProcessId()) out.push_back(b);  // not another test's
        }
        return out;
    }

    void run() {
        std::map<HWND, ULONGLONG> seen;  // open boxes, since when
        std::set<HWND> answered;         // a box answered may take a while to go
        while (!done_) {
            if (eachRound_) eachRound_();
            const std::vector<drive::MessageBoxInfo> open = ownBoxes();
            // A window gone may give its handle to a later box.
            std::erase_if(answered, [&](HWND w) {
                return std::none_of(open.begin(), open.end(), [&](const auto& b) { return b.window == w; });
            });
            for (const drive::MessageBoxInfo& b : open) {
                const ULONGLONG now = GetTickCount64();
                const ULONGLONG since = seen.emplace(b.window, now).first->second;
                if (!answered.count(b.window)) {
                    // Still being made: its texts come later.
                    if ((b.caption.empty() || b.text.empty()) && now - since < kTimeoutMs) continue;
                    if (!firstAt_) firstAt_ = since;
                    boxes_.push_back({b.caption, b.text});
                    answered.insert(b.window);
                    seen.erase(b.window);
                }
                drive::answer(b.window, "OK");
            }
            Sleep(50);
        }
    }

    std::function<void()> eachRound_;
    std::vector<Box> boxes_;
    std::atomic<bool> done_{false};
    std::atomic<ULONGLONG> firstAt_{0};
    std::thread thread_;
};

// Presses "Excel転送" with the table while a helper thread answers every message box of this
// program with OK.
std::vector<Box> press(const Table& table) {
    BoxUser user;
    ExcelBitBtnClick(nullptr, table);
    return user.finish();
}

std::string q(const std::string& s) { return "\"" + s + "\""; }

std::string callLine(int call, const std::string& object, const std::string& member, const std::string& kind,
                     const std::string& args, const std::string& result = "ok") {
    return "\"call\":" + std::to_string(call) + ",\"object\":" + q(object) + ",\"member\":" + q(member) +
           ",\"kind\":" + q(kind) + ",\"args\":[" + args + "],\"result\":" + q(result) + "}";
}

// The calls of a whole transfer of `table` as xlsim journals them (after the instance number): the
// same eight for any table, the values as one array.
std::vector<std::string> expectedCalls(const Table& table) {
    std::string rows;
    for (const auto& row : table) {
        std::string cells;
        for (const std::string& cell : row) cells += (cells.empty() ? "" : ",") + q(cell);
        rows += (rows.empty() ? "[" : ",[") + cells + "]";
    }
    rows = "[" + rows + "]";
    return {
        callLine(1, "Application", "Application", "method|get", ""),
        callLine(2, "Application", "Visible", "put", "true"),
        callLine(3, "Application", "Workbooks", "method|get", ""),
        callLine(4, "Workbooks", "Add", "method|get", ""),
        callLine(5, "Application", "ActiveSheet", "method|get", ""),
        callLine(6, "Worksheet", "Range", "get", q("a1:i" + std::to_string(table.size()))),
        callLine(7, "Range", "NumberFormatLocal", "put", q("@")),
        callLine(8, "Range", "Value", "put", rows),
    };
}

std::string expectedWorkbook(const std::string& name, const Table& table) {
    std::string cells;
    for (std::size_t r = 0; r < table.size(); ++r)
        for (std::size_t c = 0; c < 9; ++c) {
            const std::string address = std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1);
            cells += (cells.empty() ? "" : ",") + std::string("{\"address\":") + q(address) +
                     ",\"format\":\"@\",\"value\":" + q(table[r][c]) + ",\"type\":\"text\"}";
        }
    return "\"event\":\"workbook\",\"workbook\":" + q(name) + ",\"sheet\":\"Sheet1\",\"cells\":[" + cells +
           "]}";
}

class ExcelExportWine : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        journalDir_ = fs::path(DV_RUN_ROOT) / ("run-" + std::string(info->name()));
        fs::remove_all(journalDir_);
        fs::create_directories(journalDir_);
        settings("");
    }
    void TearDown() override {
        // A server whose objects were not all released would stay: end it.
        for (const std::string& line : lines()) {
            std::smatch m;
            if (!std::regex_search(line, m,
                                   std::regex("\"instance\":(\\d+),\"event\":\"create\",\"pid\":(\\d+)")))
                continue;
            if (released(m[1]) == 0)
                if (HANDLE p = OpenProcess(PROCESS_TERMINATE, FALSE, std::stoul(m[2]))) {
                    TerminateProcess(p, 1);
                    CloseHandle(p);
                }
        }
        fs::remove(fs::path(DV_XLSIM_DIR) / "xlsim.ini");
    }

    void settings(const std::string& more) {
        std::ofstream ini(fs::path(DV_XLSIM_DIR) / "xlsim.ini", std::ios::binary);
        ini << "[xlsim]\r\nJournalDir=" << base::pathToUtf8(winetest::windowsPath(journalDir_.string()))
            << "\r\n"
            << more;
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::ifstream in(journalDir_ / "xlsim-journal.jsonl", std::ios::binary);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    int released(const std::string& instance) const {
        int n = 0;
        for (const std::string& l : lines())
            if (l.rfind("{\"instance\":" + instance + ",\"event\":\"released\"", 0) == 0) ++n;
        return n;
    }
    // The journal once `count` instances have been released (every reference the client took).
    std::vector<std::string> journalAfterRelease(int count) const {
        for (int waited = 0; waited < kTimeoutMs; waited += 50) {
            int n = 0;
            for (const std::string& l : lines())
                if (l.find("\"event\":\"released\"") != std::string::npos) ++n;
            if (n >= count) return lines();
            Sleep(50);
        }
        ADD_FAILURE() << "xlsim's objects were not all released";
        return lines();
    }

    // Lines of the kind given (calls: "\"call\":", workbooks: "\"event\":\"workbook\""), each without
    // its leading instance number.
    static std::vector<std::string> part(const std::vector<std::string>& journal, const std::string& kind) {
        std::vector<std::string> out;
        for (const std::string& l : journal) {
            std::size_t at = l.find(',');
            if (at != std::string::npos && l.compare(at + 1, kind.size(), kind) == 0)
                out.push_back(l.substr(at + 1));
        }
        return out;
    }

    ComApartment com_;
    fs::path journalDir_;
};

TEST_F(ExcelExportWine, ThreeDrawingsArriveAsTextCellsOfANewWorkbookInTheOrderOfTheCalls) {
    const std::vector<Box> boxes = press(kTable);
    EXPECT_TRUE(boxes.empty()) << describe(boxes);
    const std::vector<std::string> journal = journalAfterRelease(1);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front().rfind("{\"instance\":", 0), 0u);
    EXPECT_NE(journal.front().find("\"event\":\"create\""), std::string::npos);
    EXPECT_EQ(part(journal, "\"call\":"), expectedCalls(kTable));
    // a1:i4 with the format "@" and the values as text: "1/100" and the markers in b and c included.
    EXPECT_EQ(part(journal, "\"event\":\"workbook\""),
              std::vector<std::string>{expectedWorkbook("Book1", kTable)});
    EXPECT_EQ(part(journal, "\"event\":\"released\""),
              std::vector<std::string>{"\"event\":\"released\",\"visible\":true}"})
        << "Excel left visible";
}

TEST_F(ExcelExportWine, PressedTwiceASecondNewWorkbookGetsTheSameContent) {
    for (int i = 0; i < 2; ++i) {
        const std::vector<Box> boxes = press(kTable);
        EXPECT_TRUE(boxes.empty()) << describe(boxes);
    }
    const std::vector<std::string> journal = journalAfterRelease(2);
    const std::vector<std::string> calls = expectedCalls(kTable);
    std::vector<std::string> twice = calls;
    twice.insert(twice.end(), calls.begin(), calls.end());
    EXPECT_EQ(part(journal, "\"call\":"), twice);
    const std::string book = expectedWorkbook("Book1", kTable);
    EXPECT_EQ(part(journal, "\"event\":\"workbook\""), (std::vector<std::string>{book, book}));
}

TEST_F(ExcelExportWine, AnExcelThatRefusesToStartGivesTheMessageAndNothingElse) {
    settings("RefuseCreate=1\r\n");
    const std::vector<Box> boxes = press(kTable);
    ASSERT_EQ(boxes.size(), 1u) << describe(boxes);
    EXPECT_EQ(boxes[0].caption, "Dravex メッセージ");
    EXPECT_EQ(boxes[0].text, "Excelを起動することができません。 ");
    EXPECT_EQ(lines(), std::vector<std::string>{"{\"event\":\"create\",\"refused\":true}"});
}

// The values fail: the transfer ends with the automation layer's text, and the calls before have
// done their work (the range formatted as text).
TEST_F(ExcelExportWine, AFailureAtTheValuesEndsWithItsMessageAndKeepsTheCallsBefore) {
    struct Case {
        std::string failWith, text;
    };
    const Case cases[] = {
        {"", "xlsim: 設定により 8 番目の呼び出しが失敗しました。"},
        {"FailWith=0x80010108\r\n", ""},  // the server gone: the system's text for the code
    };
    for (const Case& c : cases) {
        SetUp();
        settings("FailAtCall=8\r\n" + c.failWith);
        const std::vector<Box> boxes = press(kTable);
        ASSERT_EQ(boxes.size(), 1u) << c.failWith << ": " << describe(boxes);
        EXPECT_EQ(boxes[0].caption, "Dravex") << "the error box of the dispatcher: " << boxes[0].text;
        if (!c.text.empty()) {
            EXPECT_EQ(boxes[0].text, c.text);
        }
        EXPECT_FALSE(boxes[0].text.empty());
        const std::vector<std::string> journal = journalAfterRelease(1);
        std::vector<std::string> calls = expectedCalls(kTable);
        calls.back().replace(calls.back().rfind("\"ok\""), 4, "\"failed\"");
        EXPECT_EQ(part(journal, "\"call\":"), calls) << c.failWith;
        std::string cells;
        for (char row = '1'; row <= '4'; ++row)
            for (char column = 'A'; column <= 'I'; ++column)
                cells += std::string(cells.empty() ? "" : ",") + "{\"address\":\"" + column + row +
                         "\",\"format\":\"@\",\"value\":null}";
        EXPECT_EQ(
            part(journal, "\"event\":\"workbook\""),
            std::vector<std::string>{"\"event\":\"workbook\",\"workbook\":\"Book1\",\"sheet\":\"Sheet1\","
                                     "\"cells\":[" +
                                     cells + "]}"})
            << c.failWith;
    }
}

// A window of the pressing thread that counts the messages posted to it, as a click would come.
struct Responder {
    static inline std::atomic<int> handled{0};
    static LRESULT CALLBACK procedure(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == WM_APP) ++handled;
        return DefWindowProcW(w, m, wp, lp);
    }
    HWND window = nullptr;
    Responder() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = procedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ExcelExportResponder";
        RegisterClassW(&wc);
        window = CreateWindowW(L"ExcelExportResponder", L"表", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                               nullptr, wc.hInstance, nullptr);
    }
    ~Responder() { DestroyWindow(window); }
};

// Excel takes a call and does not answer it for longer than the bound.  The press ends within the
// bound and a few seconds with the message of a hung Excel, the pressing thread's windows take their
// messages meanwhile, and once Excel answers again the abandoned transfer lets go of it without
// another call.  (A server ended from outside would stay registered with Wine and spoil the cases
// after it, so xlsim's hang ends by itself.)
TEST_F(ExcelExportWine, AHungExcelEndsTheTransferWithinTheBoundAndTheWindowsKeepAnswering) {
    constexpr int kBoundMs = 3000;
    constexpr int kHangMs = kBoundMs + 9000;
    for (int hangAt : {2, 8}) {
        SetUp();
        settings("HangAtCall=" + std::to_string(hangAt) + "\r\nHangFor=" + std::to_string(kHangMs) + "\r\n");
        Responder table;
        std::atomic<bool> answeredWhileHung{false};
        bool hung = false;
        const ULONGLONG start = GetTickCount64();
        // Once xlsim hangs, a message posted to the pressing thread's window must be taken.
        BoxUser user([&] {
            if (hung) return;
            for (const std::string& l : lines())
                if (l.find("\"result\":\"hung\"") != std::string::npos) hung = true;
            if (!hung) return;
            const int before = Responder::handled;
            PostMessageW(table.window, WM_APP, 0, 0);
            for (int i = 0; i < 40 && Responder::handled == before; ++i) Sleep(50);
            answeredWhileHung = Responder::handled != before;
        });
        ExcelBitBtnClick(table.window, kTable, kBoundMs);
        const std::vector<Box> boxes = user.finish();
        const ULONGLONG boxAt = user.firstBoxAt();
        const std::string c = "HangAtCall=" + std::to_string(hangAt);
        EXPECT_TRUE(answeredWhileHung) << c;
        ASSERT_EQ(boxes.size(), 1u) << c << ": " << describe(boxes);
        EXPECT_EQ(boxes[0].caption, "Dravex メッセージ") << c;
        EXPECT_EQ(boxes[0].text.rfind("Excelが応答しません。", 0), 0u) << c << ": " << boxes[0].text;
        EXPECT_GE(boxAt - start, static_cast<ULONGLONG>(kBoundMs)) << c;
        EXPECT_LE(boxAt - start, kBoundMs + 5000u) << c;

        const std::vector<std::string> journal = journalAfterRelease(1);
        const std::vector<std::string> calls = part(journal, "\"call\":");
        ASSERT_EQ(calls.size(), static_cast<std::size_t>(hangAt) + 1) << c << ": no call after the hung one";
        EXPECT_NE(calls[static_cast<std::size_t>(hangAt) - 1].find("\"result\":\"hung\""), std::string::npos);
    }
}

TEST(ExcelExportNoServer, WithoutAnyExcelTheMessageAppears) {
    ComApartment com;
    CLSID id;
    ASSERT_TRUE(FAILED(CLSIDFromProgID(L"Excel.Application", &id)))
        << "this case needs a prefix without xlsim";
    const std::vector<Box> boxes = press(kTable);
    ASSERT_EQ(boxes.size(), 1u) << describe(boxes);
    EXPECT_EQ(boxes[0].caption, "Dravex メッセージ");
    EXPECT_EQ(boxes[0].text, "Excelを起動することができません。 ");
}

}  // namespace
}  // namespace scale::win32
