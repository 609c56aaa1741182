// desk_peer.exe: the other program of the Wine conformance tests.  It creates windows on request,
// records what reaches them (WM_COPYDATA, atom messages, button clicks, menu commands), hangs on
// request, and works with atoms and the clipboard in its own process.  It ends when told to, or
// when the test program that started it has ended.
#include "peer_protocol.h"

#include "desk/win32/wide.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

using namespace desktest::protocol;

namespace {

struct Received {
    bool copyData = false;
    std::uintptr_t from = 0;
    std::uintptr_t dwData = 0;
    std::string bytes;
    std::intptr_t answer = 0;
    std::string atomText;
    std::map<int, int> clicks;
    std::uintptr_t command = 0;
    ULONGLONG hungUntil = 0;
};

HINSTANCE g_instance;
HWND g_control;
UINT g_atomMessage;
std::map<HWND, Received> g_windows;

std::wstring wide(const std::string& s) { return desk::toWide(s); }

void reply(HWND to, const std::string& bytes) {
    COPYDATASTRUCT cds{};
    std::string copy = bytes;
    cds.cbData = static_cast<DWORD>(copy.size());
    cds.lpData = copy.empty() ? nullptr : copy.data();
    SendMessageW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(g_control), reinterpret_cast<LPARAM>(&cds));
}

bool openClipboard() {
    for (int i = 0; i < 50; ++i) {
        if (OpenClipboard(g_control)) return true;
        Sleep(10);
    }
    return false;
}

void setClipboard(UINT format, const void* data, std::size_t size) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(mem), data, size);
    GlobalUnlock(mem);
    if (!openClipboard()) return;
    EmptyClipboard();
    SetClipboardData(format, mem);
    CloseClipboard();
}

void setClipboardUnicode(const std::string& text) {
    std::wstring w = wide(text);
    setClipboard(CF_UNICODETEXT, w.c_str(), (w.size() + 1) * sizeof(wchar_t));
}

std::string getClipboard(UINT format) {
    if (!openClipboard()) return "(clipboard busy)";
    std::string out;
    if (HANDLE h = GetClipboardData(format)) {
        const void* p = GlobalLock(h);
        if (format == CF_UNICODETEXT)
            out = desk::fromWide(static_cast<const wchar_t*>(p));
        else
            out = static_cast<const char*>(p);
        GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
}

std::string windowTitle(HWND w) {
    wchar_t buf[256];
    int n = GetWindowTextW(w, buf, 256);
    return desk::fromWide(std::wstring_view(buf, static_cast<std::size_t>(n)));
}

LRESULT CALLBACK peerProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    Received& r = g_windows[w];
    if (r.hungUntil) {
        // Not answering: the thread takes no message until the time is up.
        ULONGLONG now = GetTickCount64();
        if (now < r.hungUntil) Sleep(static_cast<DWORD>(r.hungUntil - now));
        r.hungUntil = 0;
    }
    if (msg == g_atomMessage) {
        wchar_t buf[256];
        UINT n = GlobalGetAtomNameW(LOWORD(wParam), buf, 256);
        GlobalDeleteAtom(LOWORD(wParam));
        r.atomText = desk::fromWide(std::wstring_view(buf, n));
        return 0;
    }
    switch (msg) {
        case WM_COPYDATA: {
            const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            r.copyData = true;
            r.from = wParam;
            r.dwData = cds->dwData;
            r.bytes = cds->cbData ? std::string(static_cast<const char*>(cds->lpData), cds->cbData) : std::string();
            return r.answer;
        }
        case WM_COMMAND:
            if (lParam != 0) {
                if (HIWORD(wParam) == BN_CLICKED) ++r.clicks[LOWORD(wParam)];
                return 0;
            }
            r.command = wParam;
            if (LOWORD(wParam) == 32781) {
                // Both formats, as AutoCAD's text window puts its history.
                std::string title = windowTitle(w);
                std::wstring u = wide(title);
                int n = WideCharToMultiByte(932, 0, u.c_str(), -1, nullptr, 0, nullptr, nullptr);
                std::string sjis(static_cast<std::size_t>(n), '\0');
                WideCharToMultiByte(932, 0, u.c_str(), -1, sjis.data(), n, nullptr, nullptr);
                HGLOBAL mu = GlobalAlloc(GMEM_MOVEABLE, (u.size() + 1) * sizeof(wchar_t));
                std::memcpy(GlobalLock(mu), u.c_str(), (u.size() + 1) * sizeof(wchar_t));
                GlobalUnlock(mu);
                HGLOBAL ma = GlobalAlloc(GMEM_MOVEABLE, sjis.size());
                std::memcpy(GlobalLock(ma), sjis.data(), sjis.size());
                GlobalUnlock(ma);
                if (openClipboard()) {
                    EmptyClipboard();
                    SetClipboardData(CF_UNICODETEXT, mu);
                    SetClipboardData(CF_TEXT, ma);
                    CloseClipboard();
                }
            }
            return 0;
        case WM_DESTROY:
            g_windows.erase(w);
            return 0;
        default:
            return DefWindowProcW(w, msg, wParam, lParam);
    }
}

void ensureClass(const std::wstring& name) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(g_instance, name.c_str(), &wc)) return;
    wc.lpfnWndProc = peerProc;
    wc.hInstance = g_instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name.c_str();
    RegisterClassExW(&wc);
}

HWND handleOf(const std::string& decimal) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::stoull(decimal)));
}

LRESULT number(HWND w) { return reinterpret_cast<LRESULT>(w); }

LRESULT run(unsigned command, const std::string& payload, HWND replyTo) {
    switch (command) {
        case kCreateWindow: {
            auto f = split(payload, 4);
            std::wstring cls = wide(f.at(0));
            ensureClass(cls);
            bool popup = f.at(3) == "1";
            DWORD style = popup ? WS_POPUP | WS_CAPTION | WS_SYSMENU : WS_OVERLAPPEDWINDOW;
            HWND w = CreateWindowExW(0, cls.c_str(), wide(f.at(1)).c_str(), style, 100, 100, 320, 200, handleOf(f.at(2)),
                                     nullptr, g_instance, nullptr);
            return number(w);
        }
        case kCreateChild: {
            auto f = split(payload, 4);
            std::wstring cls = wide(f.at(1));
            DWORD style = WS_CHILD | WS_VISIBLE;
            if (f.at(1) == "Button")
                style |= BS_PUSHBUTTON;
            else if (f.at(1) == "Edit")
                style |= WS_BORDER | ES_AUTOHSCROLL;
            else
                ensureClass(cls);
            HWND w = CreateWindowExW(0, cls.c_str(), wide(f.at(2)).c_str(), style, 10, 10, 120, 24, handleOf(f.at(0)),
                                     reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(std::stoi(f.at(3)))),
                                     g_instance, nullptr);
            return number(w);
        }
        case kDestroy:
            return DestroyWindow(handleOf(payload));
        case kHang: {
            auto f = split(payload, 2);
            g_windows[handleOf(f.at(0))].hungUntil = GetTickCount64() + std::stoull(f.at(1));
            return 1;
        }
        case kSetCopyDataAnswer: {
            auto f = split(payload, 2);
            g_windows[handleOf(f.at(0))].answer = static_cast<std::intptr_t>(std::stoll(f.at(1)));
            return 1;
        }
        case kLastCopyData: {
            const Received& r = g_windows[handleOf(payload)];
            reply(replyTo, join({r.copyData ? "1" : "0", std::to_string(r.from), std::to_string(r.dwData), r.bytes}));
            return 1;
        }
        case kLastAtomText:
            reply(replyTo, g_windows[handleOf(payload)].atomText);
            return 1;
        case kClicks: {
            auto f = split(payload, 2);
            return g_windows[handleOf(f.at(0))].clicks[std::stoi(f.at(1))];
        }
        case kLastCommand:
            return static_cast<LRESULT>(g_windows[handleOf(payload)].command);
        case kAddAtom:
            return GlobalAddAtomW(wide(payload).c_str());
        case kDeleteAtom:
            GlobalDeleteAtom(static_cast<ATOM>(std::stoul(payload)));
            return 1;
        case kFindAtom:
            return GlobalFindAtomW(wide(payload).c_str());
        case kRegisterMessage:
            return RegisterWindowMessageW(wide(payload).c_str());
        case kClipSetUnicode:
            setClipboardUnicode(payload);
            return 1;
        case kClipSetCp932:
            setClipboard(CF_TEXT, payload.c_str(), payload.size() + 1);
            return 1;
        case kClipGetUnicode:
            reply(replyTo, getClipboard(CF_UNICODETEXT));
            return 1;
        case kClipGetCp932:
            reply(replyTo, getClipboard(CF_TEXT));
            return 1;
        case kQuit:
            PostQuitMessage(0);
            return 1;
        default:
            return 0;
    }
}

LRESULT CALLBACK controlProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COPYDATA) {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        std::string payload = cds->cbData ? std::string(static_cast<const char*>(cds->lpData), cds->cbData) : "";
        try {
            return run(static_cast<unsigned>(cds->dwData), payload, reinterpret_cast<HWND>(wParam));
        } catch (...) {
            return 0;
        }
    }
    return DefWindowProcW(w, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    g_instance = instance;
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::wstring token = argc > 1 ? argv[1] : L"";
    DWORD parentPid = argc > 1 ? static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10)) : 0;
    LocalFree(argv);

    g_atomMessage = RegisterWindowMessageW(L"DeskPeerAtomMessage");
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = controlProc;
    wc.hInstance = instance;
    std::wstring controlClass = desk::toWide(kControlClass);
    wc.lpszClassName = controlClass.c_str();
    RegisterClassExW(&wc);
    std::wstring title = desk::toWide(kControlTitle) + token;
    g_control = CreateWindowExW(0, controlClass.c_str(), title.c_str(), WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                instance, nullptr);

    HANDLE parent = parentPid ? OpenProcess(SYNCHRONIZE, FALSE, parentPid) : nullptr;
    for (;;) {
        DWORD r = MsgWaitForMultipleObjects(parent ? 1 : 0, &parent, FALSE, INFINITE, QS_ALLINPUT);
        if (parent && r == WAIT_OBJECT_0) return 0;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return 0;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}
