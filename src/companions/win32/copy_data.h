// The main window's WM_COPYDATA, handed to the companion reply handler.
#pragma once

#include "companions/reply_handler.h"

#include <windows.h>

namespace companions::win32 {

// Call from the main window's procedure for WM_COPYDATA (lParam: the COPYDATASTRUCT) and return
// the result at once: returning it is the ReplyMessage(1) that lets KvSaveOK4's send end.  Nothing
// here is modal and nothing leaves it (not even an error, which would be shown in a message box
// while KvSaveOK4 waits), so the procedure may call it outside its error dispatcher.
LRESULT onCompanionCopyData(CompanionReplies& replies, LPARAM lParam) noexcept;

}  // namespace companions::win32
