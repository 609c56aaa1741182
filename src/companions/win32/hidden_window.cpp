#include "companions/win32/hidden_window.h"

#include "desk/win32/dispatch.h"
#include "desk/win32/wide.h"

#include <shellapi.h>

namespace companions::win32 {

namespace {

const char* captionOf(Label label) {
    switch (label) {
        case Label::ParentHandle: return kParentHandleCaption;
        case Label::ReceiveFileName: return kReceiveFileNameCaption;
        case Label::ChildHandle: return kChildHandleCaption;
        case Label::Status: return kStatusCaption;
    }
    return "";
}

LRESULT CALLBACK windowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(w, msg, wp, lp);
}

// Layout of the label rows, in pixels.
constexpr int kRowHeight = 24;
constexpr int kCaptionWidth = 120;
constexpr int kValueWidth = 360;
constexpr int kMargin = 8;

}  // namespace

HiddenWindow::HiddenWindow(HINSTANCE instance, const std::string& className, const std::string& title,
                           const std::vector<Label>& rows) {
    std::wstring cls = desk::toWide(className);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = cls.c_str();
    RegisterClassExW(&wc);
    int height = kMargin * 2 + kRowHeight * static_cast<int>(rows.size()) + 40;
    hwnd_ = CreateWindowExW(0, cls.c_str(), desk::toWide(title).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                            CW_USEDEFAULT, kCaptionWidth + kValueWidth + kMargin * 3, height, nullptr, nullptr,
                            instance, nullptr);
    if (!hwnd_) return;
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    int y = kMargin;
    for (Label label : rows) {
        HWND caption = CreateWindowExW(0, L"Static", desk::toWide(captionOf(label)).c_str(), WS_CHILD | WS_VISIBLE,
                                       kMargin, y, kCaptionWidth, kRowHeight - 4, hwnd_, nullptr, instance, nullptr);
        HWND value = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP,
                                     kMargin * 2 + kCaptionWidth, y, kValueWidth, kRowHeight - 4, hwnd_, nullptr,
                                     instance, nullptr);
        SendMessageW(caption, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SendMessageW(value, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        values_[label] = value;
        y += kRowHeight;
    }
}

HiddenWindow::~HiddenWindow() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void HiddenWindow::setLabel(Label label, const std::string& text) {
    auto it = values_.find(label);
    if (it != values_.end()) SetWindowTextW(it->second, desk::toWide(text).c_str());
}

void HiddenWindow::close() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

MessageHook::MessageHook(desk::Win32Desktop& desk, HWND owner, std::function<bool(const MSG&)> hook)
    : desk_(desk), owner_(owner), hook_(std::move(hook)) {
    desk_.setMessageFilter([this](MSG& msg) { return take(msg); });
}

MessageHook::~MessageHook() { desk_.setMessageFilter({}); }

bool MessageHook::take(MSG& msg) {
    bool taken = false;
    desk::runGuarded(owner_, [&] { taken = hook_(msg); });
    return taken;
}

int MessageHook::run() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (take(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

std::vector<std::string> commandLineArguments() {
    std::vector<std::string> out;
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args) return out;
    for (int i = 1; i < count; ++i) out.push_back(desk::fromWide(args[i]));
    LocalFree(args);
    return out;
}

}  // namespace companions::win32
