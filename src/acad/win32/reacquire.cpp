#include "acad/win32/reacquire.h"

#include "acad/texts.h"
#include "acad/win32/reacquire_ids.h"
#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"

namespace acad::win32 {

TGetAutoCADHandleForm::TGetAutoCADHandleForm() : Dialog(IDD_GetAutoCADHandleForm) {}

ReacquireChoice TGetAutoCADHandleForm::AskGeneration(desk::Hwnd owner) {
    answer_.begin();
    showModal(desk::toHwnd(owner));
    return answer_.answer();
}

bool TGetAutoCADHandleForm::onInit() {
    FormCreate();  // inside the error dispatcher of the dialog base
    return true;
}

void TGetAutoCADHandleForm::FormCreate() {
    std::string memo;
    for (const char* line : kReacquireMemoLines) {
        if (!memo.empty()) memo += "\r\n";
        memo += line;
    }
    SetDlgItemTextW(window_, IDC_Memo1, desk::toWide(memo).c_str());
    // Above every other window, also when the owner is not topmost.
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TGetAutoCADHandleForm::GetAcad2000ButtonClick() {
    answer_.GetAcad2000ButtonClick();
    end();
}

void TGetAutoCADHandleForm::GetAcad2004ButtonClick() {
    answer_.GetAcad2004ButtonClick();
    end();
}

void TGetAutoCADHandleForm::CancelButtonClick() {
    answer_.CancelButtonClick();
    end();
}

INT_PTR TGetAutoCADHandleForm::onMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) return FALSE;
            switch (LOWORD(wParam)) {
                case IDC_GetAcad2000Button: GetAcad2000ButtonClick(); return TRUE;
                case IDC_GetAcad2004Button: GetAcad2004ButtonClick(); return TRUE;
                case IDC_CancelButton: CancelButtonClick(); return TRUE;
                case IDCANCEL: end(); return TRUE;  // Esc or the close box: the answer stays Cancel
                default: return FALSE;
            }
        case WM_CTLCOLORSTATIC:
            // The memo is read-only text on the button face.
            if (reinterpret_cast<HWND>(lParam) == item(IDC_Memo1)) {
                SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
                return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
            }
            return FALSE;
        default: return FALSE;
    }
}

}  // namespace acad::win32
