// The main window's WM_COPYDATA, handed to the companion reply handler.
#pragma once

#include "companions/reply_handler.h"

#include <windows.h>

namespace companions::win32 {

// Call from the main window's procedure for WM_COPYDATA (lParam: the COPYDATASTRUCT) and return
// the result: returning it is the ReplyMessage(1) that lets KvSaveOK4's send end.
LRESULT onCompanionCopyData(CompanionReplies& replies, HWND mainWindow, LPARAM lParam);

}  // namespace companions::win32
