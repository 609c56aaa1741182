#include "shell.h"

#include <algorithm>
#include <cstring>

#include "acadsim/fake/shell_layout.h"
#include "base/cp932.h"

namespace acadsim::win32 {

namespace {

using namespace acadsim::shell;

Shell* g_shell = nullptr;  // one per process; the window procedures reach it here

constexpr UINT_PTR kTickTimer = 1;
constexpr int kCommandLineHeight = 20;
constexpr int kHistoryBoxHeight = 52;  // three lines
constexpr const wchar_t* kHostClass = L"AcadSimHost";

LRESULT CALLBACK hostProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_TIMER && wp == kTickTimer && g_shell) {
        g_shell->tick();
        return 0;
    }
    return DefWindowProcW(w, msg, wp, lp);
}

LRESULT CALLBACK frameProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (!g_shell) return DefWindowProcW(w, msg, wp, lp);
    switch (msg) {
        case WM_SIZE: g_shell->layoutFrame(); return 0;
        case WM_COPYDATA: return g_shell->copyData(reinterpret_cast<const COPYDATASTRUCT*>(lp));
        case WM_CLOSE: g_shell->endNow(); return 0;
        default: return DefWindowProcW(w, msg, wp, lp);
    }
}

LRESULT CALLBACK paneProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SIZE:
            if (g_shell) g_shell->layoutPane();
            return 0;
        case WM_CTLCOLORSTATIC:  // read-only edits: white like AutoCAD's command line
            SetBkColor(reinterpret_cast<HDC>(wp), RGB(255, 255, 255));
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        default: return DefWindowProcW(w, msg, wp, lp);
    }
}

LRESULT CALLBACK textWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (!g_shell) return DefWindowProcW(w, msg, wp, lp);
    switch (msg) {
        case WM_SIZE: g_shell->layoutTextWindow(); return 0;
        case WM_COMMAND:
            if (LOWORD(wp) == kCopyHistoryCommand) g_shell->copyHistory();
            return 0;
        case WM_CLOSE: ShowWindow(w, SW_HIDE); return 0;  // AutoCAD only hides its text window
        default: return DefWindowProcW(w, msg, wp, lp);
    }
}

HWND child(const wchar_t* cls, const std::string& text, DWORD style, DWORD exStyle, HWND parent, int id) {
    HWND w = CreateWindowExW(exStyle, cls, wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                             parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(g_shell->font()), FALSE);
    return w;
}

HFONT makeFont() {
    HDC dc = GetDC(nullptr);
    int height = -MulDiv(kFontPoints, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(nullptr, dc);
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       wide(kFontName).c_str());
}

HGLOBAL globalCopy(const void* data, std::size_t bytes) {
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!g) return nullptr;
    std::memcpy(GlobalLock(g), data, bytes);
    GlobalUnlock(g);
    return g;
}

}  // namespace

std::wstring wide(std::string_view s) {
    if (s.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

std::string utf8(std::wstring_view s) {
    if (s.empty()) return {};
    int n =
        WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

Shell::Shell(HINSTANCE instance, Engine& engine) : instance_(instance), engine_(engine) {
    g_shell = this;
    font_ = makeFont();
    registerClasses();
    host_ = CreateWindowExW(0, kHostClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance_, nullptr);
}

Shell::~Shell() {
    g_shell = nullptr;
    if (font_) DeleteObject(font_);
}

void Shell::registerClasses() {
    auto add = [&](const wchar_t* name, WNDPROC proc, HBRUSH background) {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.lpfnWndProc = proc;
        c.hInstance = instance_;
        c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        c.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        c.hbrBackground = background;
        c.lpszClassName = name;
        RegisterClassExW(&c);
    };
    add(kHostClass, hostProc, nullptr);
    add(wide(kMainClass).c_str(), frameProc,
        static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));  // model space
    add(wide(kPaneClass).c_str(), paneProc, GetSysColorBrush(COLOR_BTNFACE));
    add(wide(kTextWindowClass).c_str(), textWindowProc, GetSysColorBrush(COLOR_WINDOW));
}

std::int64_t Shell::now() const { return static_cast<std::int64_t>(GetTickCount64()); }

// --- the windows ------------------------------------------------------------------------------

void Shell::sync() {
    if (ended_) return;
    if (engine_.ended()) {
        endNow();
        return;
    }
    if (engine_.windowsExist() && !frame_) createWindows();
    if (frame_ && engine_.changeCount() != shownChanges_) {
        shownChanges_ = engine_.changeCount();
        updateWindows();
        syncDialogs();
    }
    scheduleTimer();
    // A hang falls due after a command (answered first) or at the end of an open (a timer).
    if (std::optional<int> hang = engine_.takeHang()) hangAfterCommand(*hang);
}

void Shell::createWindows() {
    // The text window first: the main window then lies above it.
    HMENU edit = CreatePopupMenu();
    AppendMenuW(edit, MF_STRING, kCopyHistoryCommand, L"履歴をコピー(&H)");
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"編集(&E)");
    textWindow_ = CreateWindowExW(0, wide(kTextWindowClass).c_str(), wide(engine_.textWindowTitle()).c_str(),
                                  WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 640, 420, nullptr, menu,
                                  instance_, nullptr);
    textHistory_ =
        child(L"Edit", engine_.historyText(), WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
              WS_EX_CLIENTEDGE, textWindow_, kTextHistoryId);
    SendMessageW(textHistory_, EM_SETLIMITTEXT, 0, 0);
    layoutTextWindow();

    if (engine_.mainWindowHung()) {
        // The main window belongs to a thread that stops answering once the window is up.
        frameReady_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE thread = CreateThread(nullptr, 0, hungFrameThread, this, 0, nullptr);
        if (thread) {
            // Messages the new thread sends here while it sets up its window are answered.
            while (MsgWaitForMultipleObjects(1, &frameReady_, FALSE, INFINITE, QS_SENDMESSAGE) ==
                   WAIT_OBJECT_0 + 1) {
                MSG msg;
                PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
            }
            CloseHandle(thread);
        }
        CloseHandle(frameReady_);
        frameReady_ = nullptr;
    } else {
        createFrame();
    }
    shownChanges_ = engine_.changeCount();
    syncDialogs();
}

DWORD WINAPI Shell::hungFrameThread(void* shell) {
    auto* self = static_cast<Shell*>(shell);
    self->createFrame();
    SetEvent(self->frameReady_);
    Sleep(INFINITE);
    return 0;
}

void Shell::createFrame() {
    frame_ = CreateWindowExW(0, wide(kMainClass).c_str(), wide(engine_.mainWindowTitle()).c_str(),
                             WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 900, 640,
                             nullptr, nullptr, instance_, nullptr);
    pane_ = child(wide(kPaneClass).c_str(), "", WS_CLIPCHILDREN, 0, frame_, 1);
    // The command line comes first among the pane's children: AutoCAD is recognised by it.
    commandLine_ =
        child(L"Edit", engine_.commandLine(), ES_AUTOHSCROLL | ES_READONLY, 0, pane_, kCommandLineId);
    if (engine_.hasHistoryBox())
        historyBox_ = child(L"Edit", engine_.historyBoxText(), WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0,
                            pane_, kHistoryBoxId);
    layoutFrame();
    ShowWindow(frame_, SW_SHOWNORMAL);
    UpdateWindow(frame_);
}

void Shell::updateWindows() {
    // A hung main window keeps what it showed; touching it would hang this thread too.
    if (!engine_.mainWindowHung()) {
        setText(frame_, engine_.mainWindowTitle());
        setText(commandLine_, engine_.commandLine());
        if (historyBox_) setText(historyBox_, engine_.historyBoxText(), true);
    }
    setText(textWindow_, engine_.textWindowTitle());
    setText(textHistory_, engine_.historyText(), true);
}

void Shell::setText(HWND w, const std::string& text, bool scrollToEnd) {
    auto it = shownText_.find(w);
    if (it != shownText_.end() && it->second == text) return;
    std::string& shown = shownText_[w];
    if (scrollToEnd && !shown.empty() && text.size() > shown.size() && text.starts_with(shown)) {
        // The history only grows: the new lines are added at the end, as AutoCAD's text window does,
        // instead of the control laying out the whole history again at every command.
        int end = GetWindowTextLengthW(w);
        SendMessageW(w, EM_SETSEL, static_cast<WPARAM>(end), end);
        SendMessageW(w, EM_REPLACESEL, FALSE,
                     reinterpret_cast<LPARAM>(wide(text.substr(shown.size())).c_str()));
    } else {
        SetWindowTextW(w, wide(text).c_str());
    }
    shown = text;
    if (scrollToEnd) SendMessageW(w, WM_VSCROLL, SB_BOTTOM, 0);
}

void Shell::layoutFrame() {
    if (!frame_ || !pane_) return;
    RECT r;
    GetClientRect(frame_, &r);
    int height = kCommandLineHeight + (historyBox_ ? kHistoryBoxHeight : 0);
    MoveWindow(pane_, 0, r.bottom - height, r.right, height, TRUE);
    layoutPane();
}

void Shell::layoutPane() {
    if (!pane_ || !commandLine_) return;
    RECT r;
    GetClientRect(pane_, &r);
    if (historyBox_) MoveWindow(historyBox_, 0, 0, r.right, r.bottom - kCommandLineHeight, TRUE);
    MoveWindow(commandLine_, 0, r.bottom - kCommandLineHeight, r.right, kCommandLineHeight, TRUE);
}

void Shell::layoutTextWindow() {
    if (!textWindow_ || !textHistory_) return;
    RECT r;
    GetClientRect(textWindow_, &r);
    MoveWindow(textHistory_, 0, 0, r.right, r.bottom, TRUE);
}

// --- events -----------------------------------------------------------------------------------

void Shell::scheduleTimer() {
    std::optional<std::int64_t> next = engine_.nextEventMs();
    if (!next) {
        KillTimer(host_, kTickTimer);
        return;
    }
    std::int64_t wait = std::clamp<std::int64_t>(*next - now(), 1, 0x7FFFFFFF);
    SetTimer(host_, kTickTimer, static_cast<UINT>(wait), nullptr);
}

void Shell::tick() {
    KillTimer(host_, kTickTimer);
    engine_.tick(now());
    sync();
}

LRESULT Shell::copyData(const COPYDATASTRUCT* data) {
    if (!data || data->dwData != 1 || ended_) return FALSE;
    const char* bytes = static_cast<const char*>(data->lpData);
    engine_.input(bytes ? std::string_view(bytes, data->cbData) : std::string_view(), now());
    sync();
    return TRUE;
}

void Shell::hangAfterCommand(int ms) {
    // The sender gets its answer; every message after it waits.
    ReplyMessage(TRUE);
    Sleep(ms > 0 ? static_cast<DWORD>(ms) : INFINITE);
}

void Shell::copyHistory() {
    std::string text = engine_.historyText();
    std::wstring unicode = wide(text);
    std::string ansi = base::toCp932(text);
    // The program that asked may still hold the clipboard for a moment.
    bool open = false;
    for (int i = 0; i < 20 && !(open = OpenClipboard(textWindow_)); ++i) Sleep(10);
    if (!open) return;
    EmptyClipboard();
    if (HGLOBAL g = globalCopy(unicode.c_str(), (unicode.size() + 1) * sizeof(wchar_t)))
        if (!SetClipboardData(CF_UNICODETEXT, g)) GlobalFree(g);
    if (HGLOBAL g = globalCopy(ansi.c_str(), ansi.size() + 1))
        if (!SetClipboardData(CF_TEXT, g)) GlobalFree(g);
    CloseClipboard();
}

void Shell::endNow() {
    if (ended_) return;
    ended_ = true;
    KillTimer(host_, kTickTimer);
    for (const ShownDialog& d : dialogs_)
        if (IsWindow(d.window)) DestroyWindow(d.window);
    dialogs_.clear();
    if (textWindow_) DestroyWindow(textWindow_);
    if (frame_ && !engine_.mainWindowHung()) DestroyWindow(frame_);
    PostQuitMessage(0);
}

bool Shell::dialogMessage(MSG& msg) {
    for (const ShownDialog& d : dialogs_)
        if (IsWindow(d.window) && IsDialogMessageW(d.window, &msg)) return true;
    return false;
}

}  // namespace acadsim::win32
