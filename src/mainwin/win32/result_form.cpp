#include "mainwin/win32/result_form.h"

#include "desk/win32/dispatch.h"
#include "desk/win32/wide.h"
#include "mainwin/win32/result_form_ids.h"
#include "scale/export/win32/table_menu.h"
#include "ui/controls.h"

#include <commctrl.h>
#include <windowsx.h>

namespace mainwin::win32 {

namespace {

constexpr int kColumnWidths[kResultColumns] = {130, 80, 300, 200};

std::string trimmed(const std::string& s) {
    auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

void TResultForm::ShowRunResult(desk::Hwnd owner, const plot::RunResult& result,
                                const std::filesystem::path& settingsFile) {
    result_ = &result;
    settingsFile_ = settingsFile;
    table_ = resultTable(result);
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_TResultForm),
                    reinterpret_cast<HWND>(owner), dialogProc, reinterpret_cast<LPARAM>(this));
    window_ = nullptr;
    result_ = nullptr;
}

INT_PTR CALLBACK TResultForm::dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<TResultForm*>(lParam);
        desk::guarded(window, [&] { self->FormShow(window); });
        return TRUE;
    }
    auto* self = reinterpret_cast<TResultForm*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!self || !self->result_) return FALSE;
    switch (msg) {
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDC_CopyBtn:
                    scale::win32::runTableCommand(window, scale::win32::kCopyCommand, self->table_);
                    return TRUE;
                case IDC_SaveCsvBtn:
                    scale::win32::runTableCommand(window, scale::win32::kSaveCsvCommand, self->table_);
                    return TRUE;
                case IDC_CloseBtn:
                case IDCANCEL:
                    self->FormClose();
                    EndDialog(window, IDCANCEL);
                    return TRUE;
                default: return FALSE;
            }
        case WM_CONTEXTMENU:
            // The same menu as the scale table's, by the right button or the menu key.
            if (reinterpret_cast<HWND>(wParam) != self->item(IDC_ResultListView)) return FALSE;
            scale::win32::showTableMenu(self->item(IDC_ResultListView),
                                        POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, self->table_);
            return TRUE;
        case WM_DESTROY: self->topmost_.restore(); return FALSE;
        default: return FALSE;
    }
}

void TResultForm::FormShow(HWND window) {
    window_ = window;
    ui::useDesignedScale(window, true);
    // AutoCAD may still be in front after the run: this window comes before it, as the run's messages do.
    topmost_.lower(window);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (!settingsFile_.empty()) {
        base::WindowBounds current = ui::windowBounds<base::WindowBounds>(window);
        base::WindowBounds stored = base::loadWindowBounds(settingsFile_, kResultWindowSection, current);
        // Only the place is taken: the window is laid out at its designed size.
        stored.width = current.width;
        stored.height = current.height;
        ui::placeWindow(window, stored);
    }

    const plot::RunResult& r = *result_;
    ui::setItemText(window, IDC_ClosingLabel, trimmed(r.closing));
    ui::setItemText(window, IDC_DrawingCountLabel, drawingCountText(r));
    ui::setItemText(window, IDC_SheetCountLabel, sheetCountText(r));

    HWND list = item(IDC_ResultListView);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                 LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int c = 0; c < kResultColumns; ++c) {
        std::wstring header = desk::toWide(kResultHeaders[c]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = kColumnWidths[c];
        column.pszText = header.data();
        column.iSubItem = c;
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    for (std::size_t r = 1; r < table_.size(); ++r) {
        LVITEMW row{};
        row.mask = LVIF_TEXT;
        row.iItem = static_cast<int>(r - 1);
        std::wstring first = desk::toWide(table_[r][0]);
        row.pszText = first.data();
        int index = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row)));
        for (int c = 1; c < kResultColumns; ++c) {
            std::wstring text = desk::toWide(table_[r][static_cast<std::size_t>(c)]);
            LVITEMW cell{};
            cell.iSubItem = c;
            cell.pszText = text.data();
            SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&cell));
        }
    }
    // The folder and the reason are read whole: those columns take the width of their longest text.
    for (int c : {2, 3})
        SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), LVSCW_AUTOSIZE_USEHEADER);
    SetForegroundWindow(window);
}

void TResultForm::FormClose() {
    if (settingsFile_.empty()) return;
    desk::runGuarded(window_, [&] {
        base::storeWindowBounds(settingsFile_, kResultWindowSection,
                                ui::windowBounds<base::WindowBounds>(window_));
    });
}

}  // namespace mainwin::win32
