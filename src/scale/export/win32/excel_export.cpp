#include "scale/export/win32/excel_export.h"

#include "desk/win32/dispatch.h"
#include "desk/win32/win32_desktop.h"
#include "desk/win32/win32_message_box.h"
#include "scale/export/excel_transfer.h"
#include "scale/export/win32/dispatch_automation.h"

namespace scale::win32 {

void ExcelBitBtnClick(HWND owner, const Table& table) {
    static bool running = false;
    if (running) return;
    running = true;
    desk::runGuarded(owner, [&] {
        DispatchAutomation automation;
        desk::Win32MessageBoxUi messageBoxes;
        transferToExcel(automation, messageBoxes, desk::fromHwnd(owner), table);
    });
    running = false;
}

}  // namespace scale::win32
