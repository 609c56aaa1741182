// KvSaveOK4.exe: the Save-dialog companion, started by Dravex with its main window handle.
#include <windows.h>

#include "companions/kv_save_ok4.h"
#include "companions/protocol.h"
#include "companions/win32/hidden_window.h"
#include "desk/win32/dispatch.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace companions;
    desk::setApplicationTitle(kSaveOkName);
    desk::Win32Desktop desk;
    desk.setAnswerBound(kCompanionAnswerBoundMs);
    // The window exists before anything else, so that Dravex finds it while the confirmer starts.
    win32::HiddenWindow window(instance, "TKvSaveOK4", kSaveOkName,
                               {Label::ParentHandle, Label::ReceiveFileName, Label::Status});
    if (!window.hwnd()) return 1;
    KvSaveOK4 companion(desk, window);
    win32::MessageHook hook(desk, window.hwnd(),
                            [&](const MSG& msg) { return companion.hookMessage(msg.message, msg.wParam); });
    if (!desk::runGuarded(window.hwnd(), [&] { companion.start(win32::commandLineArguments()); })) return 1;
    return hook.run();
}
