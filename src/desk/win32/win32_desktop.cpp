#include "desk/win32/win32_desktop.h"

#include "base/cp932.h"
#include "desk/win32/clipboard_content.h"
#include "desk/win32/wide.h"

#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <thread>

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

// A window of another program is asked whether it answers in slices of this length, with a pause
// between them in which this program's own messages are served.
constexpr UINT kAnswerSliceMs = 200;
constexpr DWORD kAnswerPauseMs = 50;
// How often a message on its way is looked at for the user's stop.
constexpr DWORD kStopPollMs = 50;
// Between the records of a send left to the background, as between typed commands.
constexpr DWORD kLaterPauseMs = 30;
// A window text read with one message when it is shorter than this (characters with the zero).
constexpr int kUsualTextChars = 512;
// Paint messages dispatched in one round of serving during a send.
constexpr int kPaintsPerRound = 64;

// Another program may hold the clipboard for a moment.
constexpr int kClipboardTries = 20;
constexpr DWORD kClipboardRetryMs = 10;

}  // namespace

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

// --- sends with an answer bound ---------------------------------------------------------------

// Only what a plain SendMessage would take in meanwhile (messages other programs send to this
// thread) and painting.  Posted messages and input stay queued until the send is over: handling
// them here would run this program's own work inside the send, a second request of a companion
// in the middle of pressing a button for the first one, for example.  The one exception is the
// send stop's window (a progress window), whose stop button must work during the wait.
void Win32Desktop::serve(DWORD ms, HANDLE done) {
    HWND stop = toHwnd(sendStop().stopWindow);
    if (stop && !IsWindow(stop)) stop = nullptr;
    DWORD count = done ? 1 : 0;
    DWORD wake = QS_SENDMESSAGE | QS_PAINT | (stop ? QS_INPUT | QS_POSTMESSAGE : 0);
    if (MsgWaitForMultipleObjects(count, done ? &done : nullptr, FALSE, ms, wake) != WAIT_OBJECT_0 + count)
        return;
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    // A window that never validates would be painted for ever; the next round paints it again.
    for (int n = 0; n < kPaintsPerRound && PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++n)
        DispatchMessageW(&msg);
    for (int n = 0; stop && n < kPaintsPerRound && PeekMessageW(&msg, stop, 0, 0, PM_REMOVE); ++n) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (IsDialogMessageW(stop, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

namespace {

// One message on its way from a helper thread.  Shared by the helper and the caller: a send that the
// stop leaves behind is finished by the helper alone.
struct PendingSend {
    HWND w = nullptr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT timeoutMs = 0;
    std::shared_ptr<void> payload;
    DWORD_PTR result = 0;
    BOOL ok = FALSE;
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ~PendingSend() {
        if (done) CloseHandle(done);
    }
    void run() {
        ok = SendMessageTimeoutW(w, msg, wParam, lParam, SMTO_ABORTIFHUNG, timeoutMs, &result);
        SetEvent(done);
    }
};

}  // namespace

// The helper thread that makes the sends, kept for the next one: under Wine starting a thread costs
// more than a message to another program.  It takes one send at a time.  A send that the stop leaves
// behind keeps it busy; the desktop then lets it go (it ends once that send is done) and starts a
// new one for the next send.
struct Win32Desktop::SendHelper {
    std::mutex mutex;
    std::condition_variable wake;
    std::shared_ptr<PendingSend> next;
    bool ending = false;

    static std::shared_ptr<SendHelper> start() {
        auto helper = std::make_shared<SendHelper>();
        std::thread([helper] { helper->loop(); }).detach();
        return helper;
    }
    void give(std::shared_ptr<PendingSend> call) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            next = std::move(call);
        }
        wake.notify_one();
    }
    void letGo() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ending = true;
        }
        wake.notify_one();
    }

private:
    void loop() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return next || ending; });
            if (ending) return;
            std::shared_ptr<PendingSend> call = std::move(next);
            next.reset();
            lock.unlock();
            call->run();
            call.reset();
            lock.lock();
        }
    }
};

Win32Desktop::~Win32Desktop() {
    if (sendHelper_) sendHelper_->letGo();
    for (auto& [pid, handle] : processes_) CloseHandle(handle);
    for (auto& [pid, handle] : ending_) CloseHandle(handle);
    if (clipboardWindow_) DestroyWindow(clipboardWindow_);
}

LRESULT Win32Desktop::send(HWND w, UINT msg, WPARAM wParam, LPARAM lParam, std::shared_ptr<void> payload) {
    DWORD process = 0;
    if (!GetWindowThreadProcessId(w, &process)) return 0;  // no window: as SendMessage answers
    if (process == GetCurrentProcessId()) return SendMessageW(w, msg, wParam, lParam);

    // First the window must answer at all.  A message that timed out may still be handled later,
    // so only the empty WM_NULL is ever tried again, never the message itself.  Stopped here, the
    // message was never sent.
    std::int64_t deadline = nowMs() + answerBound();
    for (;;) {
        DWORD_PTR ignored = 0;
        if (SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerSliceMs, &ignored)) break;
        if (!IsWindow(w)) return 0;
        if (nowMs() >= deadline) throw NoAnswer(fromHwnd(w));
        serve(kAnswerPauseMs);
        if (sendStopRequested()) throw SendStopped();
    }

    // Then the message, from a helper thread, so that this one keeps its windows painted meanwhile.
    auto call = std::make_shared<PendingSend>();
    call->w = w;
    call->msg = msg;
    call->wParam = wParam;
    call->lParam = lParam;
    call->timeoutMs = static_cast<UINT>(answerBound());
    call->payload = std::move(payload);
    if (!call->done) {
        call->run();
    } else {
        if (!sendHelper_) sendHelper_ = SendHelper::start();
        sendHelper_->give(call);
        try {
            while (WaitForSingleObject(call->done, 0) != WAIT_OBJECT_0) {
                serve(kStopPollMs, call->done);
                // Half sent: the window may still take it; it is neither waited for nor sent again.
                if (WaitForSingleObject(call->done, 0) != WAIT_OBJECT_0 && sendStopRequested())
                    throw SendStopped();
            }
        } catch (...) {
            sendHelper_->letGo();
            sendHelper_.reset();
            throw;
        }
    }
    if (!call->ok && IsWindow(w)) throw NoAnswer(fromHwnd(w));
    return call->ok ? static_cast<LRESULT>(call->result) : 0;
}

std::string Win32Desktop::windowText(Hwnd w) {
    // A text of a usual length comes with one message; only one that may have been cut short is
    // asked for its length (a command line is read many times a drawing).
    std::wstring text = wideText(toHwnd(w), kUsualTextChars);
    if (text.size() + 1 < kUsualTextChars) return fromWide(text);
    LRESULT length = send(toHwnd(w), WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return {};
    return fromWide(wideText(toHwnd(w), static_cast<int>(length) + 1));
}

std::string Win32Desktop::windowText(Hwnd w, int maxChars) { return fromWide(wideText(toHwnd(w), maxChars)); }

std::wstring Win32Desktop::wideText(HWND w, int maxChars) {
    if (maxChars <= 0) return {};
    auto buf = std::make_shared<std::wstring>(static_cast<std::size_t>(maxChars) + 1, L'\0');
    LRESULT got =
        send(w, WM_GETTEXT, static_cast<WPARAM>(maxChars), reinterpret_cast<LPARAM>(buf->data()), buf);
    std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<LRESULT>(got, 0)), std::wcslen(buf->c_str()));
    return std::wstring(buf->data(), n);
}

std::optional<std::string> Win32Desktop::windowTextTimeout(Hwnd w, int maxChars, int timeoutMs) {
    std::size_t size = static_cast<std::size_t>(std::max(maxChars, 0));
    std::wstring buf(size + 1, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(toHwnd(w), WM_GETTEXT, size, reinterpret_cast<LPARAM>(buf.data()),
                             SMTO_ABORTIFHUNG, static_cast<UINT>(std::max(timeoutMs, 0)), &got))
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

Hwnd Win32Desktop::findChild(Hwnd parent, Hwnd after, const std::string& className,
                             const std::string& caption) {
    std::wstring cls = toWide(className), text = toWide(caption);
    return fromHwnd(FindWindowExW(toHwnd(parent), toHwnd(after), orNull(cls), orNull(text)));
}

void Win32Desktop::setForeground(Hwnd w) { SetForegroundWindow(toHwnd(w)); }

bool Win32Desktop::isWindowVisible(Hwnd w) { return w != kNullWindow && IsWindowVisible(toHwnd(w)); }

bool Win32Desktop::isWindowEnabled(Hwnd w) { return w != kNullWindow && IsWindowEnabled(toHwnd(w)); }

std::uint32_t Win32Desktop::windowProcess(Hwnd w) {
    DWORD process = 0;
    if (w == kNullWindow || !GetWindowThreadProcessId(toHwnd(w), &process)) return 0;
    return process;
}

// --- messages --------------------------------------------------------------------------------

namespace {

// A data-copy record with its bytes: it lives as long as a send that may still use it.
struct CopyRecord {
    CopyRecord(std::uintptr_t dwData, std::string data) : bytes(std::move(data)) {
        cds.dwData = static_cast<ULONG_PTR>(dwData);
        cds.cbData = static_cast<DWORD>(bytes.size());
        cds.lpData = bytes.empty() ? nullptr : bytes.data();
    }
    std::string bytes;
    COPYDATASTRUCT cds{};
};

}  // namespace

std::intptr_t Win32Desktop::sendCopyData(Hwnd to, Hwnd from, std::uintptr_t dwData, const std::string& data) {
    auto record = std::make_shared<CopyRecord>(dwData, data);
    return send(toHwnd(to), WM_COPYDATA, static_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&record->cds),
                record);
}

void Win32Desktop::sendCopyDataLater(Hwnd to, std::uintptr_t dwData, std::vector<std::string> data) {
    if (data.empty()) return;
    const UINT bound = static_cast<UINT>(answerBound());
    auto generation = laterGeneration_;
    const std::uint64_t mine = generation->load();
    // Nobody waits for this thread: it ends with the last record, with the first not taken, or when
    // the sends left for later are cancelled.  A record is sent only after the window has answered
    // the empty WM_NULL: a send that timed out would still be handled once the window recovers,
    // cancelled or not, and an unanswered WM_NULL does no harm there.
    std::thread([w = toHwnd(to), dwData, data = std::move(data), bound, generation, mine] {
        auto cancelled = [&] { return generation->load() != mine; };
        for (const std::string& bytes : data) {
            const ULONGLONG deadline = GetTickCount64() + bound;
            for (;;) {
                if (cancelled() || !IsWindow(w)) return;
                DWORD_PTR ignored = 0;
                if (SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerSliceMs, &ignored)) break;
                if (GetTickCount64() >= deadline) return;
                Sleep(kAnswerPauseMs);
            }
            if (cancelled()) return;
            CopyRecord record(dwData, bytes);
            DWORD_PTR ignored = 0;
            if (!SendMessageTimeoutW(w, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record.cds), SMTO_NORMAL,
                                     bound, &ignored))
                return;
            Sleep(kLaterPauseMs);
        }
    }).detach();
}

void Win32Desktop::cancelSendsLater() { ++*laterGeneration_; }

bool Win32Desktop::postMessage(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    return PostMessageW(toHwnd(to), msg, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

std::intptr_t Win32Desktop::sendMessage(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    return send(toHwnd(to), msg, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

void Win32Desktop::pressButton(Hwnd button) {
    SetForegroundWindow(toHwnd(button));
    send(toHwnd(button), WM_LBUTTONDOWN, 0, 0);
    send(toHwnd(button), WM_LBUTTONUP, 0, 0);
}

void Win32Desktop::clickButton(Hwnd button) { PostMessageW(toHwnd(button), BM_CLICK, 0, 0); }

void Win32Desktop::setWindowText(Hwnd w, const std::string& text) {
    auto wide = std::make_shared<std::wstring>(toWide(text));
    send(toHwnd(w), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide->c_str()), wide);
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

bool Win32Desktop::openClipboard(int tries) {
    if (!clipboardWindow_)
        clipboardWindow_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                           GetModuleHandleW(nullptr), nullptr);
    for (int i = 0; i < tries; ++i) {
        if (i > 0) Sleep(kClipboardRetryMs);
        if (OpenClipboard(clipboardWindow_)) return true;
    }
    return false;
}

bool Win32Desktop::clearClipboard() {
    if (!openClipboard(kClipboardTries)) return false;
    EmptyClipboard();
    CloseClipboard();
    return true;
}

void Win32Desktop::setClipboardText(const std::string& text) {
    std::wstring wide = toWide(text);
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (!mem) return;
    if (void* p = GlobalLock(mem)) {
        std::memcpy(p, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(mem);
    }
    if (!openClipboard(kClipboardTries)) {
        GlobalFree(mem);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, mem)) GlobalFree(mem);  // on success the system owns it
    CloseClipboard();
}

std::string Win32Desktop::openClipboardText() {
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
    return text;
}

std::string Win32Desktop::clipboardText() {
    if (!openClipboard(kClipboardTries)) return {};
    std::string text = openClipboardText();
    CloseClipboard();
    return text;
}

std::optional<ClipboardText> Win32Desktop::readClipboardText() {
    if (!openClipboard(1)) return std::nullopt;
    // Taken while the clipboard is open: no other program can change it meanwhile.
    ClipboardText read{openClipboardText(), GetClipboardSequenceNumber(),
                       IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT)};
    CloseClipboard();
    return read;
}

std::uint32_t Win32Desktop::clipboardSequence() { return GetClipboardSequenceNumber(); }

std::unique_ptr<ClipboardContent> Win32Desktop::saveClipboard(bool thenEmpty) {
    // Rendering a late format is a message to the owner that Windows sends without a bound: an
    // owner that Windows reports hung is not asked.
    HWND owner = GetClipboardOwner();
    if (owner && GetWindowThreadProcessId(owner, nullptr) != GetCurrentThreadId() && IsHungAppWindow(owner))
        return nullptr;
    if (!openClipboard(1)) return nullptr;
    auto content = std::make_unique<Win32ClipboardContent>();
    content->takeOpenClipboard();
    if (thenEmpty) EmptyClipboard();
    content->sequenceAfter = GetClipboardSequenceNumber();
    CloseClipboard();
    return content;
}

ClipboardRestore Win32Desktop::restoreClipboard(const ClipboardContent& content, std::uint32_t ifSequence) {
    if (!openClipboard(1)) return ClipboardRestore::Held;
    if (GetClipboardSequenceNumber() != ifSequence) {
        CloseClipboard();
        return ClipboardRestore::Changed;
    }
    EmptyClipboard();
    static_cast<const Win32ClipboardContent&>(content).putOnOpenClipboard();
    CloseClipboard();
    return ClipboardRestore::Restored;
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
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return {};
    CloseHandle(pi.hThread);
    forgetEndedProcesses();
    processes_[pi.dwProcessId] = pi.hProcess;
    return StartResult{true, pi.dwProcessId};
}

bool Win32Desktop::shellOpen(Hwnd owner, const std::string& file, const std::string& verb) {
    // The shell's handlers may be COM objects; the UI thread enters its apartment at the first open
    // and keeps it for the program's life.
    static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)com;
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

bool Win32Desktop::terminateProcess(std::uint32_t processId) {
    if (processId == 0 || processId == GetCurrentProcessId()) return false;
    HANDLE h = nullptr;
    if (auto it = ending_.find(processId); it != ending_.end()) {
        h = it->second;
    } else {
        h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
        if (!h) return false;
        ending_[processId] = h;
    }
    // A process that has ended already counts as ended on order.
    return TerminateProcess(h, 1) || WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
}

bool Win32Desktop::waitProcessEnd(std::uint32_t processId, int ms) {
    HANDLE h = nullptr;
    bool opened = false;
    if (auto it = ending_.find(processId); it != ending_.end()) {
        h = it->second;
    } else if (auto started = processes_.find(processId); started != processes_.end()) {
        h = started->second;
    } else {
        h = OpenProcess(SYNCHRONIZE, FALSE, processId);
        // No such process (any more): it has ended.  No right to watch it: it cannot be told.
        if (!h) return GetLastError() == ERROR_INVALID_PARAMETER;
        opened = true;
    }
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(ms, 0));
    bool ended = WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    while (!ended) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) break;
        serve(static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, kStopPollMs)), h);
        ended = WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    }
    if (opened) {
        CloseHandle(h);
    } else if (ended) {
        if (auto it = ending_.find(processId); it != ending_.end()) {
            CloseHandle(it->second);
            ending_.erase(it);
        }
    }
    return ended;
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
