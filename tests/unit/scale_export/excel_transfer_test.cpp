// The transfer into Excel against a recording automation server: the calls in order, the cells as
// text, the two failure paths and the release of every reference.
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
    return "\"" + std::get<std::string>(a) + "\"";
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
        if (name_ != "Sheet" || member != "Cells" || args.size() != 2) return nullptr;
        return std::make_unique<FakeObject>(
            s_, "Cell", std::get<std::string>(args[1]) + std::to_string(std::get<int>(args[0])));
    }
    void put(const std::string& member, const AutomationArg& value) override {
        s_.record(name_, member, "put", {value});
        if (name_ != "Cell") return;
        Cell& c = s_.sheet[cell_];
        if (member == "NumberFormatLocal") c.format = std::get<std::string>(value);
        if (member == "Value") {
            c.value = std::get<std::string>(value);
            c.textWhenWritten = c.format == "@";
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

TEST(ExcelTransfer, WritesEveryCellAsTextInTheOrderOfTheCalls) {
    Transfer t;
    t.run(kTable);
    EXPECT_EQ(t.error, "");
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(t.server.live, 0) << "every reference released";

    const std::vector<std::string> start = {
        "create Excel.Application",      "Excel.Application call()",
        "Application.Visible put(true)", "Application.WorkBooks call()",
        "Workbooks.Add call()",          "Application.ActiveSheet call()",
        "Sheet.Cells get(1,\"a\")",      "Cell.NumberFormatLocal put(\"@\")",
        "Sheet.Cells get(1,\"a\")",      "Cell.Value put(\"図面名\")",
        "Sheet.Cells get(1,\"b\")",
    };
    ASSERT_EQ(t.server.calls.size(), 6u + 4u * 9u * 4u);
    EXPECT_EQ(std::vector<std::string>(t.server.calls.begin(), t.server.calls.begin() + 11), start);
    EXPECT_EQ(t.server.calls.back(), "Cell.Value put(\"21000,14850\")");

    ASSERT_EQ(t.server.sheet.size(), 36u);
    for (std::size_t r = 0; r < kTable.size(); ++r)
        for (int c = 0; c < kTableColumns; ++c) {
            const std::string address = columnLetter(c) + std::to_string(r + 1);
            const Cell& cell = t.server.sheet[address];
            EXPECT_EQ(cell.value, kTable[r][static_cast<std::size_t>(c)]) << address;
            EXPECT_TRUE(cell.textWhenWritten) << address << ": format \"@\" before the value";
        }
    EXPECT_EQ(t.server.sheet["b2"].value, "レイアウ");
    EXPECT_EQ(t.server.sheet["c2"].value, "トが印刷");
    EXPECT_EQ(t.server.sheet["i1"].value, "LIMMAX");
}

TEST(ExcelTransfer, ATableWithoutDrawingsWritesTheHeaderRowAlone) {
    Transfer t;
    t.run({kHeader});
    ASSERT_EQ(t.server.sheet.size(), 9u);
    EXPECT_EQ(t.server.sheet["a1"].value, "図面名");
    EXPECT_EQ(t.server.sheet["i1"].value, "LIMMAX");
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

// A failing call ends the transfer with the automation layer's text; what was written stays, and
// the references taken so far are released.
TEST(ExcelTransfer, AFailingCallEndsTheTransferAndKeepsTheCellsWritten) {
    Transfer t;
    t.server.failAt = 11;  // the create, then the tenth call on the server: Cells(1, "b")
    t.run(kTable);
    EXPECT_EQ(t.error, "呼び出しに失敗しました");
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(t.server.calls.size(), 11u);
    EXPECT_EQ(t.server.live, 0);
    ASSERT_EQ(t.server.sheet.size(), 1u);
    EXPECT_EQ(t.server.sheet["a1"].value, "図面名");
    EXPECT_EQ(t.server.sheet["a1"].format, "@");
}

TEST(ExcelTransfer, AMemberWithoutTheObjectNeededEndsTheTransfer) {
    for (const std::string member : {"Application", "WorkBooks", "ActiveSheet"}) {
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
