// A long batch left alone, from outside, as a user leaves it overnight: starts FOLDER\Dravex.exe with
// the drawings of DRAWINGS on its command line, presses plot button No.1 once COUNT drawings show, and
// follows the run to its end without a click, answering only a message box of Dravex's (each one is
// a fault and is counted).  Along the way it reads Dravex's working set and its GDI and USER objects
// each time acadsim's plot journal (FOLDER\journal\acadsim-plots.jsonl) grows, and once more when the
// run has ended.  Then it reads the result window, closes Dravex and ends any acadsim of FOLDER left.
//   soak.exe FOLDER DRAWINGS COUNT
// Paths in Windows form.  Prints "key value" lines:
//   sample PLOTS MS WS_KB GDI USER   at each growth of the journal (MS from the press)
//   end_sample PLOTS MS WS_KB GDI USER   when the run has ended
//   objects api|table   where the object counts come from (see ObjectCounts)
//   run_ms, end result|message|stalled|gone, boxes N and box TEXT, result_label N TEXT, result_row CELLS
#include "drive.h"
#include "mainwin/result_window.h"
#include "mainwin/texts.h"
#include "mainwin/win32/main_window_ids.h"
#include "mainwin/win32/result_window_ids.h"
#include "plot/texts.h"

#include <windows.h>
// after windows.h
#include <psapi.h>
#include <shellapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A run that shows no plot and no end for this long is given up: a step of a drawing is bounded by
// StepWait, a restart by StartWait, both far below it.
constexpr DWORD kStallMs = 5 * 60 * 1000;
constexpr DWORD kPollMs = 50;

void out(const std::string& line) {
    std::string l = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), l.data(), static_cast<DWORD>(l.size()), &written, nullptr);
}

std::string utf8(const std::wstring& w) {
    if (w.empty()) return {};
    int n =
        WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

double nowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// GDI and USER objects of another process.  GetGuiResources where the system has it; Wine does not
// (it fails with ERROR_CALL_NOT_IMPLEMENTED), and there the counts are read from outside as Windows
// kept them before it: GDI, the live entries of the process's GDI handle table (the PEB points to it;
// stock objects left out); USER, the process's windows, top-level, message-only and their children.
class ObjectCounts {
public:
    explicit ObjectCounts(HANDLE process) : process_(process), pid_(GetProcessId(process)) {
        SetLastError(0);
        DWORD gdi = GetGuiResources(process_, GR_GDIOBJECTS);
        api_ = !(gdi == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED);
    }
    const char* source() const { return api_ ? "api" : "table"; }
    long gdi() {
        if (api_) return static_cast<long>(GetGuiResources(process_, GR_GDIOBJECTS));
        return gdiTable();
    }
    long user() {
        if (api_) return static_cast<long>(GetGuiResources(process_, GR_USEROBJECTS));
        Windows w{pid_, 0};
        EnumWindows(countTop, reinterpret_cast<LPARAM>(&w));
        for (HWND m = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); m;
             m = FindWindowExW(HWND_MESSAGE, m, nullptr, nullptr))
            countTop(m, reinterpret_cast<LPARAM>(&w));
        return w.count;
    }

private:
    struct Windows {
        DWORD pid;
        long count;
    };
    static BOOL CALLBACK countChild(HWND, LPARAM l) {
        ++reinterpret_cast<Windows*>(l)->count;
        return TRUE;
    }
    static BOOL CALLBACK countTop(HWND w, LPARAM l) {
        auto* s = reinterpret_cast<Windows*>(l);
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid != s->pid) return TRUE;
        ++s->count;
        EnumChildWindows(w, countChild, l);  // every descendant
        return TRUE;
    }
    // One entry of the table as the x64 system lays it out (24 bytes; 65 536 of them).
    struct Entry {
        std::uint64_t object;
        std::uint32_t owner;
        std::uint16_t unique;  // bit 7: a stock object
        std::uint8_t type;     // 0: free
        std::uint8_t flags;
        std::uint64_t user;
    };
    static_assert(sizeof(Entry) == 24);
    static constexpr std::size_t kEntries = 0x10000;
    static constexpr std::size_t kPebGdiTable = 0xF8;  // PEB.GdiSharedHandleTable on x64

    long gdiTable() {
        if (!table_) {
            PROCESS_BASIC_INFORMATION pbi{};
            ULONG got = 0;
            if (NtQueryInformationProcess(process_, ProcessBasicInformation, &pbi, sizeof pbi, &got) != 0)
                return -1;
            SIZE_T read = 0;
            if (!ReadProcessMemory(process_, reinterpret_cast<const char*>(pbi.PebBaseAddress) + kPebGdiTable,
                                   &table_, sizeof table_, &read) ||
                !table_)
                return -1;
            entries_.resize(kEntries);
        }
        SIZE_T read = 0;
        if (!ReadProcessMemory(process_, reinterpret_cast<const void*>(table_), entries_.data(),
                               entries_.size() * sizeof(Entry), &read))
            return -1;
        long n = 0;
        for (const Entry& e : entries_)
            if (e.type != 0 && !(e.unique & 0x80)) ++n;
        return n;
    }

    HANDLE process_;
    DWORD pid_;
    bool api_ = true;
    std::uint64_t table_ = 0;
    std::vector<Entry> entries_;
};

struct Sample {
    long plots;
    double ms;
    unsigned long long wsKb;
    long gdi;
    long user;
};

std::string sampleLine(const char* key, const Sample& s) {
    return std::string(key) + " " + std::to_string(s.plots) + " " +
           std::to_string(static_cast<long long>(s.ms)) + " " + std::to_string(s.wsKb) + " " +
           std::to_string(s.gdi) + " " + std::to_string(s.user);
}

// Counts the lines of a file that only grows, reading what was added since the last call.
class LineCounter {
public:
    explicit LineCounter(fs::path file) : file_(std::move(file)) {}
    long lines() {
        HANDLE h =
            CreateFileW(file_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return lines_;
        LARGE_INTEGER at;
        at.QuadPart = offset_;
        SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
        char buf[65536];
        DWORD got = 0;
        while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) {
            offset_ += got;
            for (DWORD i = 0; i < got; ++i)
                if (buf[i] == '\n') ++lines_;
        }
        CloseHandle(h);
        return lines_;
    }

private:
    fs::path file_;
    long long offset_ = 0;
    long lines_ = 0;
};

struct Found {
    HWND result = nullptr;
    std::vector<HWND> boxes;  // Dravex's message boxes
};

// The windows of Dravex's that end or hold up a run.  Captions through GetWindowTextW, which reads
// another process's caption without sending it a message.
Found dravexWindows(DWORD pid) {
    struct Search {
        DWORD pid;
        Found found;
    } s{pid, {}};
    EnumWindows(
        [](HWND w, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner != s->pid || !IsWindowVisible(w)) return TRUE;
            wchar_t caption[128] = {};
            GetWindowTextW(w, caption, 128);
            if (utf8(caption) == mainwin::kResultWindowCaption) s->found.result = w;
            else if (drive::classOf(w) == "#32770" && (GetDlgItem(w, 0xFFFF) || GetDlgItem(w, 100)))
                s->found.boxes.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Ends every acadsim.exe of the folder that is left (a hung one the run did not end).
int endAcadsims(const fs::path& exe) {
    int ended = 0;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W e{};
    e.dwSize = sizeof e;
    for (BOOL more = Process32FirstW(snap, &e); more; more = Process32NextW(snap, &e)) {
        HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE,
                               e.th32ProcessID);
        if (!h) continue;
        wchar_t path[MAX_PATH] = {};
        DWORD n = MAX_PATH;
        if (QueryFullProcessImageNameW(h, 0, path, &n) && _wcsicmp(path, exe.wstring().c_str()) == 0) {
            TerminateProcess(h, 1);
            WaitForSingleObject(h, 5000);
            ++ended;
        }
        CloseHandle(h);
    }
    CloseHandle(snap);
    return ended;
}

std::string joined(const std::vector<std::string>& cells) {
    std::string s;
    for (std::size_t i = 0; i < cells.size(); ++i) s += (i ? "\t" : "") + cells[i];
    return s;
}

}  // namespace

int main() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::wstring> args(argv, argv + argc);
    LocalFree(argv);
    if (args.size() != 4) {
        out("usage: soak FOLDER DRAWINGS COUNT");
        return 2;
    }
    const fs::path folder = args[1];
    const std::string count = utf8(args[3]);

    std::wstring line = L"\"" + (folder / L"Dravex.exe").wstring() + L"\" \"" + args[2] + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                        &pi)) {
        out("error cannot start Dravex.exe");
        return 1;
    }
    CloseHandle(pi.hThread);
    const DWORD dravex = pi.dwProcessId;
    auto giveUp = [&](const char* what) {
        out(std::string("error ") + what);
        TerminateProcess(pi.hProcess, 1);
        endAcadsims(folder / L"acadsim.exe");
        return 1;
    };

    HWND main = drive::waitWindow(mainwin::kMainCaption, 60000);
    if (!main) return giveUp("no main window");
    HWND countLabel = GetDlgItem(main, IDC_dwgNoLabel);
    for (int i = 0; i < 1200 && drive::textOf(countLabel) != count; ++i) Sleep(kPollMs);
    if (drive::textOf(countLabel) != count)
        return giveUp(("the drawing count shows " + drive::textOf(countLabel)).c_str());

    ObjectCounts objects(pi.hProcess);
    out(std::string("objects ") + objects.source());
    auto sample = [&](long plots, double t0) {
        PROCESS_MEMORY_COUNTERS pmc{};
        pmc.cb = sizeof pmc;
        GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof pmc);
        return Sample{plots, nowMs() - t0, pmc.WorkingSetSize / 1024, objects.gdi(), objects.user()};
    };
    out(sampleLine("before_sample", sample(0, nowMs())));

    LineCounter journal(folder / L"journal" / L"acadsim-plots.jsonl");
    const double t0 = nowMs();
    drive::click(GetDlgItem(main, IDC_Ploter1Btn));

    long plots = 0;
    double lastProgress = t0;
    std::vector<std::string> boxes;
    std::string end;
    Found found;
    for (;;) {
        long now = journal.lines();
        if (now != plots) {
            plots = now;
            lastProgress = nowMs();
            out(sampleLine("sample", sample(plots, t0)));
        }
        found = dravexWindows(dravex);
        if (found.result) {
            end = "result";
            break;
        }
        bool finished = false;
        for (HWND box : found.boxes) {
            // MessageBox gives its text the id 0xFFFF; older Wine 100.
            HWND label = GetDlgItem(box, 0xFFFF);
            std::string text = drive::textOf(label ? label : GetDlgItem(box, 100));
            if (text == plot::kRunFinishedText) finished = true;
            else boxes.push_back(text);
            if (!drive::answer(box, "OK")) drive::answer(box, "いいえ");
        }
        if (finished) {
            end = "message";
            break;
        }
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) {
            end = "gone";
            break;
        }
        if (nowMs() - lastProgress > kStallMs) {
            end = "stalled";
            break;
        }
        Sleep(kPollMs);
    }
    const double runMs = nowMs() - t0;
    plots = journal.lines();
    out("run_ms " + std::to_string(static_cast<long long>(runMs)));
    out("end " + end);
    out("plots " + std::to_string(plots));
    if (end != "gone") out(sampleLine("end_sample", sample(plots, t0)));
    out("boxes " + std::to_string(boxes.size()));
    for (const std::string& b : boxes) out("box " + b);

    if (found.result) {
        for (int id : {IDC_ClosingLabel, IDC_DrawingCountLabel, IDC_SheetCountLabel})
            out("result_label " + std::to_string(id) + " " + drive::textOf(GetDlgItem(found.result, id)));
        for (const std::vector<std::string>& row :
             drive::listViewRows(GetDlgItem(found.result, IDC_ResultListView)))
            out("result_row " + joined(row));
        drive::click(GetDlgItem(found.result, IDC_CloseBtn));
        drive::waitGone(mainwin::kResultWindowCaption, 30000);
    }
    int rc = end == "result" || end == "message" ? 0 : 1;
    if (end != "gone") {
        PostMessageW(main, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0) {
            out("error Dravex did not end when closed");
            TerminateProcess(pi.hProcess, 1);
            rc = 1;
        }
    }
    CloseHandle(pi.hProcess);
    out("acadsims_left " + std::to_string(endAcadsims(folder / L"acadsim.exe")));
    return rc;
}
