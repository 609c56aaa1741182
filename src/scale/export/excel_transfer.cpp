#include "scale/export/excel_transfer.h"

#include "base/error.h"
#include "scale/export/texts.h"

namespace scale {

namespace {

// The object a member must give; a server that gives something else ends the transfer.
std::unique_ptr<AutomationObject> needed(std::unique_ptr<AutomationObject> result,
                                         const std::string& member) {
    if (!result) throw base::Error(objectExpectedText(member));
    return result;
}

}  // namespace

std::string objectExpectedText(const std::string& member) {
    return "Excel の \"" + member + "\" がオブジェクトを返しませんでした。";
}

std::string tableRange(std::size_t rows) {
    return columnLetter(0) + "1:" + columnLetter(kTableColumns - 1) + std::to_string(rows);
}

void transferToExcel(Automation& automation, desk::MessageBoxUi& messageBoxes, desk::Hwnd owner,
                     const Table& table) {
    std::unique_ptr<AutomationObject> excel = automation.create(kExcelProgId);
    if (!excel) {
        messageBoxes.show(owner, kMessageCaption, kExcelCannotStart, desk::Buttons::Ok);
        return;
    }
    std::unique_ptr<AutomationObject> application = needed(excel->call("Application", {}), "Application");
    application->put("Visible", true);
    std::unique_ptr<AutomationObject> workbooks = needed(application->call("WorkBooks", {}), "WorkBooks");
    workbooks->call("Add", {});
    std::unique_ptr<AutomationObject> sheet = needed(application->call("ActiveSheet", {}), "ActiveSheet");

    if (table.empty()) return;
    TextGrid values(table.size(), std::vector<std::string>(kTableColumns));
    for (std::size_t r = 0; r < table.size(); ++r)
        for (std::size_t c = 0; c < values[r].size() && c < table[r].size(); ++c) values[r][c] = table[r][c];
    std::unique_ptr<AutomationObject> range =
        needed(sheet->get("Range", {tableRange(table.size())}), "Range");
    range->put("NumberFormatLocal", std::string("@"));
    range->put("Value", std::move(values));
}

}  // namespace scale
