// The floor of Dravex's start under its own window: a program that shows the main window as its
// template makes it (the same controls, font, menu and manifest, the common controls loaded) and
// does nothing else: no settings, no designed scaling, no layout, no image lists.  Dravex against
// this figure is what Dravex's own start adds to the making and first painting of its window.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include "mainwin/win32/main_window_ids.h"

namespace {

INT_PTR CALLBACK dialogProc(HWND w, UINT msg, WPARAM, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG: return FALSE;
        case WM_CLOSE: DestroyWindow(w); return TRUE;
        case WM_DESTROY: PostQuitMessage(0); return TRUE;
        default: return FALSE;
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES |
                                             ICC_PROGRESS_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    HWND w = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_TMain), nullptr, dialogProc, 0);
    if (!w) return 1;
    ShowWindow(w, showCommand);
    UpdateWindow(w);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(w, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
