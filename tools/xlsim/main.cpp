// xlsim: the spreadsheet stand-in of the tests, an "Excel.Application" local automation server.
// COM starts it with "-Embedding" (or "/Embedding") once xlsim-register.sh has registered it; it
// serves its class object until every object and lock is released and then quits after a short
// linger (a new creation meanwhile keeps it).  Settings: xlsim.ini beside the program
// (xlsim.example.ini); journal: xlsim-journal.jsonl in the journal folder.
#include "journal.h"
#include "objects.h"

#include <objbase.h>
#include <windows.h>

#include <string>

namespace {

// {2F447F5C-CD89-4011-B964-C30226000FA5}, as in xlsim-register.sh.
const CLSID kClsid = {0x2f447f5c, 0xcd89, 0x4011, {0xb9, 0x64, 0xc3, 0x02, 0x26, 0x00, 0x0f, 0xa5}};

// Idle this long: the class object is revoked; idle as long again: the server ends.
constexpr UINT kLingerMs = 2000;
// Started by hand, or the client went before it created anything.
constexpr UINT kNothingCreatedMs = 30000;

class ClassFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Lives as long as the program; its references do not keep the server.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        xlsim::Settings settings = xlsim::readSettings();
        if (settings.refuseCreate) {
            xlsim::appendLine(settings.journalDir,
                              xlsim::JsonLine().text("event", "create").flag("refused", true).str());
            if (xlsim::serverIdle()) PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
            return E_ACCESSDENIED;
        }
        IDispatch* application = xlsim::createApplication(settings);
        HRESULT hr = application->QueryInterface(iid, out);
        application->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        xlsim::lockServer(lock != FALSE);
        return S_OK;
    }
};

bool startedByCom(PCWSTR commandLine) {
    std::wstring line = commandLine ? commandLine : L"";
    for (wchar_t& c : line) c = static_cast<wchar_t>(towlower(c));
    return line.find(L"-embedding") != std::wstring::npos || line.find(L"/embedding") != std::wstring::npos ||
           line.find(L"-automation") != std::wstring::npos || line.find(L"/automation") != std::wstring::npos;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    if (!startedByCom(commandLine)) {
        MessageBoxW(nullptr, L"xlsim は COM から起動されます (xlsim-register.sh で登録)。", L"xlsim", MB_OK);
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    ClassFactory factory;
    DWORD cookie = 0;
    if (FAILED(CoRegisterClassObject(kClsid, &factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie))) {
        CoUninitialize();
        return 1;
    }
    // WM_APP: the server went idle; the timer then ends it unless something is created meanwhile.
    // After the class object is revoked the server still answers a creation that was already on its
    // way (a client that found the class object just before), and ends once idle again.
    UINT_PTR timer = SetTimer(nullptr, 0, kNothingCreatedMs, nullptr);
    bool revoked = false;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.hwnd == nullptr && msg.message == WM_APP) {
            KillTimer(nullptr, timer);
            timer = SetTimer(nullptr, 0, kLingerMs, nullptr);
            continue;
        }
        if (msg.hwnd == nullptr && msg.message == WM_TIMER && msg.wParam == timer) {
            if (!xlsim::serverIdle()) continue;
            if (revoked) break;
            CoRevokeClassObject(cookie);
            revoked = true;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    KillTimer(nullptr, timer);
    if (!revoked) CoRevokeClassObject(cookie);
    CoUninitialize();
    return 0;
}
