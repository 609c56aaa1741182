// The transfer into Excel against a recording automation server: the calls in order and as many for
// any table, the cells as text, the two failure paths and the release of every reference.
#include <gtest/gtest.h>

#include "base/error.h"
#include "desk/fake/scripted_message_box.h"
#include "scale/export/excel_transfer.h"
#include "scale/export/texts.h"

#include <map>
#include <utility>

namespace scale {
namespace {

std::string argText(const AutomationArg& a) {
    if (const bool* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
    if (const int* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (const TextGrid* g = std::get_if<TextGrid>(&a))
        return "[" + std::to_string(g->size()) + "x" + std::to_string(g->empty() ? 0 : g->front().size()) +
               "]";
    return "\"" + std::get<std::string>(a) + "\"";
}

// "a1:i4" -> the cells' addresses "a1" .. "i4", row by row.
std::vector<std::string> addresses(const std::string& range) {
    const std::size_t colon = range.find(':');
    const char c1 = range[0], c2 = range[colon + 1];
    const int r1 = std::stoi(range.substr(1, colon - 1)), r2 = std::stoi(range.substr(colon + 2));
    std::vector<std::string> out;
    for (int r = r1; r <= r2; ++r)
        for (char c = c1; c <= c2; ++c) out.push_back(std::string(1, c) + std::to_string(r));
    return out;
}

struct Cell {
    std::string format = "G/標準";
    std::string value;
    bool textWhenWritten = false;
};

// The server's state: the calls as "Object.member kind(args)", the sheet, the live references.
struct Server {
    std::vector<std::string> calls;
    std::map<std::string, Cell> sheet;  // "a1" -> cell
    int live = 0;
    int failAt = 0;            // the Nth call throws
    std::string noObjectFrom;  // this member gives no object
    bool refuse = false;

    void record(const std::string& object, const std::string& member, const std::string& kind,
                const std::vector<AutomationArg>& args) {
        std::string c = object + "." + member + " " + kind + "(";
        for (std::size_t i = 0; i < args.size(); ++i) c += (i ? "," : "") + argText(args[i]);
        calls.push_back(c + ")");
        if (static_cast<int>(calls.size()) == failAt) throw base::Error("呼び出しに失敗しました");
    }
};

class FakeObject : public AutomationObject {
public:
    FakeObject(Server& s, std::string name, std::string cell = {})
        : s_(s), name_(std::move(name)), cell_(std::move(cell)) {
        ++s_.live;
    }
    ~FakeObject() override { --s_.live; }

    std::unique_ptr<AutomationObject> call(const std::string& member,
                                           const std::vector<AutomationArg>& args) override {
        s_.record(name_, member, "call", args);
        if (member == s_.noObjectFrom) return nullptr;
        const std::map<std::string, std::string> results = {{"Application", "Application"},
                                                            {"WorkBooks", "Workbooks"},
                                                            {"Add", "Workbook"},
                                                            {"ActiveSheet", "Sheet"}};
        auto it = results.find(member);
        return it == results.end() ? nullptr : std::make_unique<FakeObject>(s_, it->second);
    }
    std::unique_ptr<AutomationObject> get(const std::string& member,
                                          const std::vector<AutomationArg>& args) override {
        s_.record(name_, member, "get", args);
        if (member == s_.noObjectFrom) return nullptr;
        if (name_ != "Sheet" || member != "Range" || args.size() != 1) return nullptr;
        return std::make_unique<FakeObject>(s_, "Range", std::get<std::string>(args[0]));
    }
    void put(const std::string& member, const AutomationArg& value) override {
        s_.record(name_, member, "put", {value});
        if (name_ != "Range") return;
        const std::vector<std::string> cells = addresses(cell_);
        if (member == "NumberFormatLocal")
            for (const std::string& a : cells) s_.sheet[a].format = std::get<std::string>(value);
        if (member == "Value") {
            const TextGrid& rows = std::get<TextGrid>(value);
            std::size_t i = 0;
            for (const auto& row : rows)
                for (const std::string& text : row) {
                    ASSERT_LT(i, cells.size()) << "an array larger than its range";
                    Cell& c = s_.sheet[cells[i++]];
                    c.value = text;
                    c.textWhenWritten = c.format == "@";
                }
            EXPECT_EQ(i, cells.size()) << "an array smaller than its range";
        }
    }

private:
    Server& s_;
    std::string name_;
    std::string cell_;
};

class FakeAutomation : public Automation {
public:
    explicit FakeAutomation(Server& s) : s_(s) {}
    std::unique_ptr<AutomationObject> create(const std::string& progId) override {
        s_.calls.push_back("create " + progId);
        if (s_.refuse) return nullptr;
        return std::make_unique<FakeObject>(s_, "Excel");
    }

private:
    Server& s_;
};

const std::vector<std::string> kHeader = {"図面名", "A0",       "A1",     "A2",    "A3",
                                          "A4",     "DIMSCALE", "LIMMIN", "LIMMAX"};

const Table kTable = {
    kHeader,
    {"平面図.dwg", "レイアウ", "トが印刷", "", "", "", "1.0000", "0.0000,0.0000", "420.0000,297.0000"},
    {"立面図.dwg", "1/35.32", "1/49.96", "1/70.71", "1/100", "1/141.42", "100.0000", "0,0", "42000,29700"},
    {"詳細図.dxf", "1/50", "1/70.71", "1/100", "1/141.42", "1/200", "50.0000", "0,0", "21000,14850"},
};

struct Transfer {
    Server server;
    desk::ScriptedMessageBoxUi boxes{true};
    std::string error;

    void run(const Table& table) {
        FakeAutomation automation(server);
        try {
            transferToExcel(automation, boxes, desk::kNullWindow, table);
        } catch (const base::Error& e) {
            error = e.text();
        }
    }
};

void expectSheetHolds(Server& server, const Table& table) {
    ASSERT_EQ(server.sheet.size(), table.size() * kTableColumns);
    for (std::size_t r = 0; r < table.size(); ++r)
        for (int c = 0; c < kTableColumns; ++c) {
            const std::string address = columnLetter(c) + std::to_string(r + 1);
            const Cell& cell = server.sheet[address];
            const auto column = static_cast<std::size_t>(c);
            EXPECT_EQ(cell.value, column < table[r].size() ? table[r][column] : "") << address;
            EXPECT_TRUE(cell.textWhenWritten) << address << ": format \"@\" before the value";
        }
}

TEST(ExcelTransfer, WritesEveryCellAsTextInTheOrderOfTheCalls) {
    Transfer t;
    t.run(kTable);
    EXPECT_EQ(t.error, "");
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(t.server.live, 0) << "every reference released";

    const std::vector<std::string> calls = {
        "create Excel.Application",      "Excel.Application call()",
        "Application.Visible put(true)", "Application.WorkBooks call()",
        "Workbooks.Add call()",          "Application.ActiveSheet call()",
        "Sheet.Range get(\"a1:i4\")",    "Range.NumberFormatLocal put(\"@\")",
        "Range.Value put([4x9])",
    };
    EXPECT_EQ(t.server.calls, calls);
    expectSheetHolds(t.server, kTable);
    EXPECT_EQ(t.server.sheet["b2"].value, "レイアウ");
    EXPECT_EQ(t.server.sheet["c2"].value, "トが印刷");
    EXPECT_EQ(t.server.sheet["i1"].value, "LIMMAX");
}

// The header row alone, a row shorter than the header (its missing cells empty) and a table of a
// thousand drawings: the same nine calls each time.
TEST(ExcelTransfer, AnyTableTakesTheSameCallsAndFillsItsRangeExactly) {
    Table large = {kHeader};
    for (int i = 0; i < 1000; ++i)
        large.push_back({"図面" + std::to_string(i) + ".dwg", "1/" + std::to_string(i), "", "", "", "", "1",
                         "0,0", "420,297"});
    const Table shortRow = {kHeader, {"途中.dwg", "1/50"}};
    for (const Table& table : {Table{kHeader}, shortRow, large}) {
        Transfer t;
        t.run(table);
        EXPECT_EQ(t.error, "");
        ASSERT_EQ(t.server.calls.size(), 9u) << table.size() << " rows";
        EXPECT_EQ(t.server.calls[6], "Sheet.Range get(\"" + tableRange(table.size()) + "\")");
        expectSheetHolds(t.server, table);
    }
    EXPECT_EQ(tableRange(1), "a1:i1");
    EXPECT_EQ(tableRange(1001), "a1:i1001");
}

TEST(ExcelTransfer, WhenExcelCannotStartTheUserIsToldAndNothingElseHappens) {
    Transfer t;
    t.server.refuse = true;
    t.run(kTable);
    EXPECT_EQ(t.error, "");
    EXPECT_EQ(t.server.calls, std::vector<std::string>{"create Excel.Application"});
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].text, "Excelを起動することができません。 ");
    EXPECT_EQ(t.boxes.shown()[0].caption, "Dravex メッセージ");
    EXPECT_EQ(t.boxes.shown()[0].buttons, desk::Buttons::Ok);
}

// A failing call ends the transfer with the automation layer's text; what Excel took stays, and the
// references taken so far are released.
TEST(ExcelTransfer, AFailingCallEndsTheTransferAndKeepsWhatExcelTook) {
    Transfer t;
    t.server.failAt = 9;  // the values
    t.run(kTable);
    EXPECT_EQ(t.error, "呼び出しに失敗しました");
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(t.server.calls.size(), 9u);
    EXPECT_EQ(t.server.live, 0);
    ASSERT_EQ(t.server.sheet.size(), 36u);
    EXPECT_EQ(t.server.sheet["a1"].format, "@");
    EXPECT_EQ(t.server.sheet["a1"].value, "");
}

TEST(ExcelTransfer, AMemberWithoutTheObjectNeededEndsTheTransfer) {
    for (const std::string member : {"Application", "WorkBooks", "ActiveSheet", "Range"}) {
        Transfer t;
        t.server.noObjectFrom = member;
        t.run(kTable);
        EXPECT_EQ(t.error, objectExpectedText(member));
        EXPECT_EQ(t.server.live, 0) << member;
        EXPECT_TRUE(t.server.sheet.empty()) << member;
    }
}

}  // namespace
}  // namespace scale
