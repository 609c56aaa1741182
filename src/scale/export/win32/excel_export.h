// "Excel転送" of the scale check window: the table into a new Excel workbook (transferToExcel on
// IDispatch).  Call it on the UI thread.
#pragma once

#include "scale/export/excel_transfer.h"
#include "scale/export/table_text.h"

#include <windows.h>

namespace scale::win32 {

// Runs the whole transfer with its messages, owned by `owner`: Excel that cannot be started is told
// in the message box of the transfer, a later failure in the error message box of the dispatcher
// (desk::runGuarded); nothing is thrown.
//
// The calls into Excel run on a thread of their own, so a hung Excel cannot freeze Dravex: the
// caller's thread keeps its windows answering while it waits, and a call that Excel leaves
// unanswered for `answerBoundMs` ends the wait with kExcelNotAnswering.  The abandoned thread lets go
// of Excel whenever Excel answers or ends.  A press while a transfer is still going is ignored.
void ExcelBitBtnClick(HWND owner, const Table& table, int answerBoundMs = kExcelAnswerBoundMs);

}  // namespace scale::win32
