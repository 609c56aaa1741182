#include "desk/win32/win32_desktop.h"

#include "base/cp932.h"
#include "desk/win32/wide.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace desk {

namespace {

// The enumeration callbacks only collect handles; nothing may be thrown across them.
BOOL CALLBACK collect(HWND w, LPARAM list) {
    try {
        reinterpret_cast<std::vector<Hwnd>*>(list)->push_back(fromHwnd(w));
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// Empty strings stand for "any" in FindWindow and FindWindowEx.
const wchar_t* orNull(const std::wstring& s) { return s.empty() ? nullptr : s.c_str(); }

// Another program may hold the clipboard for a moment.
constexpr int kClipboardTries = 20;
constexpr DWORD kClipboardRetryMs = 10;

}  // namespace

Win32Desktop::~Win32Desktop() {
    for (auto& [pid, handle] : processes_) CloseHandle(handle);
    if (clipboardWindow_) DestroyWindow(clipboardWindow_);
}

// --- windows ---------------------------------------------------------------------------------

std::vector<Hwnd> Win32Desktop::topLevelWindows() {
    std::vector<Hwnd> list;
    EnumWindows(collect, reinterpret_cast<LPARAM>(&list));
    return list;
}

std::vector<Hwnd> Win32Desktop::childWindows(Hwnd parent) {
    std::vector<Hwnd> list;
    if (parent != kNullWindow) EnumChildWindows(toHwnd(parent), collect, reinterpret_cast<LPARAM>(&list));
    return list;
}

bool Win32Desktop::isWindow(Hwnd w) { return w != kNullWindow && IsWindow(toHwnd(w)); }

std::string Win32Desktop::windowText(Hwnd w) {
    LRESULT length = SendMessageW(toHwnd(w), WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return {};
    return windowText(w, static_cast<int>(length) + 1);
}

std::string Win32Desktop::windowText(Hwnd w, int maxChars) {
    if (maxChars <= 0) return {};
    std::wstring buf(static_cast<std::size_t>(maxChars) + 1, L'\0');
    LRESULT got = SendMessageW(toHwnd(w), WM_GETTEXT, static_cast<WPARAM>(maxChars), reinterpret_cast<LPARAM>(buf.data()));
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max<LRESULT>(got, 0)), std::wcslen(buf.c_str()));
    return fromWide(std::wstring_view(buf.data(), n));
}

std::optional<std::string> Win32Desktop::windowTextTimeout(Hwnd w, int maxChars, int timeoutMs) {
    std::size_t size = static_cast<std::size_t>(std::max(maxChars, 0));
    std::wstring buf(size + 1, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(toHwnd(w), WM_GETTEXT, size, reinterpret_cast<LPARAM>(buf.data()), SMTO_ABORTIFHUNG,
                             static_cast<UINT>(std::max(timeoutMs, 0)), &got))
        return std::nullopt;
    std::size_t n = std::min<std::size_t>(got, std::wcslen(buf.c_str()));
    return fromWide(std::wstring_view(buf.data(), n));
}

std::string Win32Desktop::className(Hwnd w) {
    wchar_t buf[256];
    int n = GetClassNameW(toHwnd(w), buf, 256);
    return n > 0 ? fromWide(std::wstring_view(buf, static_cast<std::size_t>(n))) : std::string();
}

Hwnd Win32Desktop::parent(Hwnd w) { return fromHwnd(GetParent(toHwnd(w))); }

Hwnd Win32Desktop::findWindow(const std::string& className, const std::string& title) {
    std::wstring cls = toWide(className), text = toWide(title);
    return fromHwnd(FindWindowW(orNull(cls), orNull(text)));
}

Hwnd Win32Desktop::findChild(Hwnd parent, Hwnd after, const std::string& className, const std::string& caption) {
    std::wstring cls = toWide(className), text = toWide(caption);
    return fromHwnd(FindWindowExW(toHwnd(parent), toHwnd(after), orNull(cls), orNull(text)));
}

void Win32Desktop::setForeground(Hwnd w) { SetForegroundWindow(toHwnd(w)); }

// --- messages --------------------------------------------------------------------------------

std::intptr_t Win32Desktop::sendCopyData(Hwnd to, Hwnd from, std::uintptr_t dwData, const std::string& data) {
    // The receiver gets its own copy; the record only has to live during the send.
    std::string copy = data;
    COPYDATASTRUCT cds{};
    cds.dwData = static_cast<ULONG_PTR>(dwData);
    cds.cbData = static_cast<DWORD>(copy.size());
    cds.lpData = copy.empty() ? nullptr : copy.data();
    return SendMessageW(toHwnd(to), WM_COPYDATA, static_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&cds));
}

bool Win32Desktop::postMessage(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    return PostMessageW(toHwnd(to), msg, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

std::intptr_t Win32Desktop::sendMessage(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    return SendMessageW(toHwnd(to), msg, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

void Win32Desktop::pressButton(Hwnd button) {
    SetForegroundWindow(toHwnd(button));
    SendMessageW(toHwnd(button), WM_LBUTTONDOWN, 0, 0);
    SendMessageW(toHwnd(button), WM_LBUTTONUP, 0, 0);
}

void Win32Desktop::clickButton(Hwnd button) { PostMessageW(toHwnd(button), BM_CLICK, 0, 0); }

void Win32Desktop::setWindowText(Hwnd w, const std::string& text) {
    std::wstring wide = toWide(text);
    SendMessageW(toHwnd(w), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

unsigned Win32Desktop::registerMessage(const std::string& name) {
    return name.empty() ? 0 : RegisterWindowMessageW(toWide(name).c_str());
}

// --- global atoms ----------------------------------------------------------------------------

Atom Win32Desktop::addAtom(const std::string& name) {
    if (name.empty()) return 0;
    return GlobalAddAtomW(toWide(name).c_str());
}

std::string Win32Desktop::atomName(Atom atom) {
    if (atom == 0) return {};
    wchar_t buf[256];
    UINT n = GlobalGetAtomNameW(atom, buf, 256);
    return fromWide(std::wstring_view(buf, std::min<UINT>(n, 255)));
}

void Win32Desktop::deleteAtom(Atom atom) {
    if (atom != 0) GlobalDeleteAtom(atom);
}

// --- clipboard -------------------------------------------------------------------------------

bool Win32Desktop::openClipboard() {
    if (!clipboardWindow_)
        clipboardWindow_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                           GetModuleHandleW(nullptr), nullptr);
    for (int i = 0; i < kClipboardTries; ++i) {
        if (OpenClipboard(clipboardWindow_)) return true;
        Sleep(kClipboardRetryMs);
    }
    return false;
}

void Win32Desktop::clearClipboard() {
    if (!openClipboard()) return;
    EmptyClipboard();
    CloseClipboard();
}

void Win32Desktop::setClipboardText(const std::string& text) {
    std::wstring wide = toWide(text);
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (!mem) return;
    if (void* p = GlobalLock(mem)) {
        std::memcpy(p, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(mem);
    }
    if (!openClipboard()) {
        GlobalFree(mem);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, mem)) GlobalFree(mem);  // on success the system owns it
    CloseClipboard();
}

std::string Win32Desktop::clipboardText() {
    if (!openClipboard()) return {};
    std::string text;
    if (HANDLE h = IsClipboardFormatAvailable(CF_UNICODETEXT) ? GetClipboardData(CF_UNICODETEXT) : nullptr) {
        if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
            std::size_t max = GlobalSize(h) / sizeof(wchar_t);
            text = fromWide(std::wstring_view(p, wcsnlen(p, max)));
            GlobalUnlock(h);
        }
    } else if (HANDLE a = IsClipboardFormatAvailable(CF_TEXT) ? GetClipboardData(CF_TEXT) : nullptr) {
        if (auto* p = static_cast<const char*>(GlobalLock(a))) {
            text = base::fromCp932(std::string_view(p, strnlen(p, GlobalSize(a))));
            GlobalUnlock(a);
        }
    }
    CloseClipboard();
    return text;
}

// --- processes -------------------------------------------------------------------------------

void Win32Desktop::forgetEndedProcesses() {
    for (auto it = processes_.begin(); it != processes_.end();) {
        if (WaitForSingleObject(it->second, 0) == WAIT_OBJECT_0) {
            CloseHandle(it->second);
            it = processes_.erase(it);
        } else {
            ++it;
        }
    }
}

Desktop::StartResult Win32Desktop::startProcess(const std::string& commandLine, bool hidden) {
    std::wstring cmd = toWide(commandLine);
    if (cmd.empty()) return {};
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (hidden) {
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_HIDE;
    }
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return {};
    CloseHandle(pi.hThread);
    forgetEndedProcesses();
    processes_[pi.dwProcessId] = pi.hProcess;
    return StartResult{true, pi.dwProcessId};
}

bool Win32Desktop::shellOpen(Hwnd owner, const std::string& file, const std::string& verb) {
    std::wstring wfile = toWide(file), wverb = toWide(verb);
    HINSTANCE r = ShellExecuteW(toHwnd(owner), orNull(wverb), wfile.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(r) > 32;
}

InputIdle Win32Desktop::waitForInputIdle(std::uint32_t processId, int timeoutMs) {
    HANDLE h = nullptr;
    bool opened = false;
    auto it = processes_.find(processId);
    if (it != processes_.end()) {
        h = it->second;
    } else {
        h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
        opened = h != nullptr;
    }
    if (!h) return InputIdle::Failed;
    DWORD r = WaitForInputIdle(h, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
    if (opened) CloseHandle(h);
    if (r == 0) return InputIdle::Idle;
    return r == WAIT_TIMEOUT ? InputIdle::TimedOut : InputIdle::Failed;
}

// --- time and the message loop ---------------------------------------------------------------

void Win32Desktop::sleep(int ms) { Sleep(static_cast<DWORD>(std::max(ms, 0))); }

void Win32Desktop::processMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Leave it for the main message loop, which ends the program.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (filter_ && filter_(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

std::int64_t Win32Desktop::nowMs() { return static_cast<std::int64_t>(GetTickCount64()); }

// --- files -----------------------------------------------------------------------------------

std::filesystem::path Win32Desktop::programFolder() {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return {};
        if (n < buf.size()) {
            buf.resize(n);
            break;
        }
        buf.resize(buf.size() * 2);
    }
    return std::filesystem::path(buf).parent_path();
}

}  // namespace desk
