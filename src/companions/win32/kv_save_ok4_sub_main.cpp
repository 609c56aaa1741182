// KvSaveOK4sub.exe: the overwrite confirmer, started by KvSaveOK4 without arguments.
#include <windows.h>

#include "companions/kv_save_ok4_sub.h"
#include "companions/protocol.h"
#include "companions/win32/hidden_window.h"
#include "desk/win32/dispatch.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace companions;
    desk::setApplicationTitle(kSaveOkSubName);
    desk::Win32Desktop desk;
    desk.setAnswerBound(kCompanionAnswerBoundMs);
    win32::HiddenWindow window(instance, "TKvSaveOK4sub", kSaveOkSubName,
                               {Label::ParentHandle, Label::ChildHandle, Label::Status});
    if (!window.hwnd()) return 1;
    KvSaveOK4sub confirmer(desk, window);
    win32::MessageHook hook(desk, window.hwnd(),
                            [&](const MSG& msg) { return confirmer.hookMessage(msg.message, msg.wParam); });
    confirmer.start();
    return hook.run();
}
