// "Excel転送" of the scale check window: the table into a new Excel workbook (transferToExcel on
// IDispatch).  Call it on the UI thread, inside the program's COM apartment (ComApartment).
#pragma once

#include "scale/export/table_text.h"

#include <windows.h>

namespace scale::win32 {

// Runs the whole transfer with its messages, owned by `owner`: Excel that cannot be started is told
// in the message box of the transfer, a later failure in the error message box of the dispatcher
// (desk::runGuarded); nothing is thrown.  A press while a transfer is still going (the automation
// calls let the window's messages through) is ignored.
void ExcelBitBtnClick(HWND owner, const Table& table);

}  // namespace scale::win32
