// The yardstick of the start-up benchmark: a Win32 program that shows one window and runs its
// message loop, nothing else.
#include <windows.h>

#ifdef DV_IMPORT_ALL
// The yardstick's twin that imports the DLLs Dravex loads on first use: what they cost a start.
#include <commdlg.h>
#include <objbase.h>
#include <oleauto.h>
#include <shellapi.h>
#include <winspool.h>
void* volatile kImported[] = {
    reinterpret_cast<void*>(&CoInitializeEx), reinterpret_cast<void*>(&SysFreeString),
    reinterpret_cast<void*>(&DragQueryFileW), reinterpret_cast<void*>(&GetOpenFileNameW),
    reinterpret_cast<void*>(&EnumPrintersW)};
#endif

namespace {

LRESULT CALLBACK windowProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(w, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"MinimalWindow";
    if (!RegisterClassW(&wc)) return 1;
    HWND w = CreateWindowW(L"MinimalWindow", L"Minimal", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           400, 300, nullptr, nullptr, instance, nullptr);
    if (!w) return 1;
    ShowWindow(w, showCommand);
    UpdateWindow(w);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
