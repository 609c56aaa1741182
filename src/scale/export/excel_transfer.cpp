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

    for (std::size_t r = 0; r < table.size(); ++r) {
        const auto& row = table[r];
        for (int c = 0; c < kTableColumns; ++c) {
            const std::vector<AutomationArg> cell{static_cast<int>(r) + 1, columnLetter(c)};
            needed(sheet->get("Cells", cell), "Cells")->put("NumberFormatLocal", std::string("@"));
            const auto column = static_cast<std::size_t>(c);
            needed(sheet->get("Cells", cell), "Cells")
                ->put("Value", column < row.size() ? row[column] : std::string());
        }
    }
}

}  // namespace scale
