// Win32Desktop: the Desktop port on the real Windows API (W functions; UTF-8 converted at the call).
// Use it on the user-interface thread: the clipboard window and the message loop belong to the
// thread that first needs them.
#pragma once

#include "desk/desktop.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace desk {

class Win32Desktop : public Desktop {
public:
    Win32Desktop() = default;
    ~Win32Desktop() override;
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

    std::vector<Hwnd> topLevelWindows() override;
    std::vector<Hwnd> childWindows(Hwnd parent) override;
    bool isWindow(Hwnd w) override;
    std::string windowText(Hwnd w) override;
    std::string windowText(Hwnd w, int maxChars) override;
    std::optional<std::string> windowTextTimeout(Hwnd w, int maxChars, int timeoutMs) override;
    std::string className(Hwnd w) override;
    Hwnd parent(Hwnd w) override;
    Hwnd findWindow(const std::string& className, const std::string& title) override;
    Hwnd findChild(Hwnd parent, Hwnd after, const std::string& className,
                   const std::string& caption) override;
    void setForeground(Hwnd w) override;
    bool isWindowVisible(Hwnd w) override;
    bool isWindowEnabled(Hwnd w) override;
    std::uint32_t windowProcess(Hwnd w) override;

    std::intptr_t sendCopyData(Hwnd to, Hwnd from, std::uintptr_t dwData, const std::string& data) override;
    bool postMessage(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;
    std::intptr_t sendMessage(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;
    void pressButton(Hwnd button) override;
    void clickButton(Hwnd button) override;
    void setWindowText(Hwnd w, const std::string& text) override;
    void sendCopyDataLater(Hwnd to, std::uintptr_t dwData, std::vector<std::string> data) override;
    void cancelSendsLater() override;
    unsigned registerMessage(const std::string& name) override;

    Atom addAtom(const std::string& name) override;
    std::string atomName(Atom atom) override;
    void deleteAtom(Atom atom) override;

    bool clearClipboard() override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    std::optional<ClipboardText> readClipboardText() override;
    std::uint32_t clipboardSequence() override;
    std::unique_ptr<ClipboardContent> saveClipboard(bool thenEmpty) override;
    ClipboardRestore restoreClipboard(const ClipboardContent& content, std::uint32_t ifSequence) override;

    StartResult startProcess(const std::string& commandLine, bool hidden) override;
    bool shellOpen(Hwnd owner, const std::string& file, const std::string& verb) override;
    InputIdle waitForInputIdle(std::uint32_t processId, int timeoutMs) override;
    bool terminateProcess(std::uint32_t processId) override;
    bool waitProcessEnd(std::uint32_t processId, int ms) override;

    void sleep(int ms) override;
    void processMessages() override;
    std::int64_t nowMs() override;

    std::filesystem::path programFolder() override;

    // Sees every message processMessages() takes from the queue before it is dispatched; answers
    // true when it has handled the message (IsDialogMessage of a modeless window, for example).
    void setMessageFilter(std::function<bool(MSG&)> filter) { filter_ = std::move(filter); }

private:
    // SendMessage with the answer bound and the send stop (see Desktop).  `payload` owns what
    // lParam points to: a send that the stop leaves behind keeps it alive until the window is done.
    LRESULT send(HWND w, UINT msg, WPARAM wParam, LPARAM lParam, std::shared_ptr<void> payload = {});
    // Waits up to `ms` (or until `done` is set) for a message sent to this thread or a window to
    // paint, and handles those, and the messages of the send stop's window.
    void serve(DWORD ms, HANDLE done = nullptr);
    // WM_GETTEXT into `maxChars` characters (the zero included), through send.
    std::wstring wideText(HWND w, int maxChars);
    // The clipboard needs an owner window: SetClipboardData fails after EmptyClipboard of a
    // clipboard opened without one.
    // `tries` openings 10 ms apart.
    bool openClipboard(int tries = 20);
    // The clipboard's text; the caller has opened it.
    std::string openClipboardText();
    void forgetEndedProcesses();

    struct SendHelper;
    std::shared_ptr<SendHelper> sendHelper_;  // started at the first send to another program
    HWND clipboardWindow_ = nullptr;
    std::map<std::uint32_t, HANDLE> processes_;  // started here, kept for waitForInputIdle
    // Processes ordered to end, kept until their end is seen: the id alone could meanwhile name a
    // new process.
    std::map<std::uint32_t, HANDLE> ending_;
    // sendCopyDataLater's threads give up once this has moved on from their start.
    std::shared_ptr<std::atomic<std::uint64_t>> laterGeneration_ =
        std::make_shared<std::atomic<std::uint64_t>>(0);
    std::function<bool(MSG&)> filter_;
};

inline HWND toHwnd(Hwnd w) { return reinterpret_cast<HWND>(w); }
inline Hwnd fromHwnd(HWND w) { return reinterpret_cast<Hwnd>(w); }

}  // namespace desk
