#include "mainwin/win32/result_window.h"

#include "desk/win32/dispatch.h"
#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"
#include "mainwin/win32/result_window_ids.h"
#include "scale/export/win32/table_menu.h"
#include "ui/controls.h"

#include <commctrl.h>
#include <windowsx.h>

#include <filesystem>
#include <system_error>

namespace mainwin::win32 {

namespace {

constexpr int kColumnWidths[kResultColumns] = {130, 80, 300, 200};

std::string trimmed(const std::string& s) {
    auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Only the place is kept: the window is laid out at its designed size.
TResultForm::TResultForm(desk::Desktop& desk) : Dialog(IDD_TResultForm), desk_(desk) { resizable_ = false; }

void TResultForm::ShowRunResult(desk::Hwnd owner, const plot::RunResult& result,
                                const std::filesystem::path& settingsFile) {
    result_ = &result;
    position_ = settingsFile.empty() ? nullptr : &positions_.at(settingsFile, kResultWindowSection);
    table_ = resultTable(result);
    showModal(reinterpret_cast<HWND>(owner));
    result_ = nullptr;
}

bool TResultForm::onInit() {
    guarded([&] { FormShow(); });
    return true;
}

INT_PTR TResultForm::onMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDC_CopyBtn:
                    scale::win32::runTableCommand(window_, scale::win32::kCopyCommand, table_);
                    return TRUE;
                case IDC_SaveCsvBtn:
                    scale::win32::runTableCommand(window_, scale::win32::kSaveCsvCommand, table_);
                    return TRUE;
                case IDC_RecordOpenBtn:
                    guarded([&] { openRunRecord(desk_, desk::fromHwnd(window_), result_->record); });
                    return TRUE;
                case IDC_CloseBtn:
                case IDCANCEL:
                    FormClose();
                    end(IDCANCEL);
                    return TRUE;
                default: return FALSE;
            }
        case WM_CONTEXTMENU:
            // The same menu as the scale table's, by the right button or the menu key.
            if (reinterpret_cast<HWND>(wParam) != item(IDC_ResultListView)) return FALSE;
            scale::win32::showTableMenu(item(IDC_ResultListView),
                                        POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, table_);
            return TRUE;
        default: return FALSE;
    }
}

void TResultForm::onDestroy() { topmost_.restore(); }

void TResultForm::FormShow() {
    HWND window = window_;
    // AutoCAD may still be in front after the run: this window comes before it, as the run's messages do.
    topmost_.lower(window);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (position_) setBounds(position_->onShow(bounds()));

    const plot::RunResult& r = *result_;
    ui::setItemText(window, IDC_ClosingLabel, trimmed(r.closing));
    ui::setItemText(window, IDC_DrawingCountLabel, drawingCountText(r));
    ui::setItemText(window, IDC_SheetCountLabel, sheetCountText(r));
    // Off when the run has no record, or its record could not be made.
    std::error_code ec;
    ui::enable(window, IDC_RecordOpenBtn,
               !r.record.empty() && std::filesystem::is_regular_file(r.record, ec));

    HWND list = item(IDC_ResultListView);
    ui::setListColumns(list, kResultHeaders, kColumnWidths, kResultColumns);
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
    if (position_) desk::runGuarded(window_, [&] { position_->onClose(bounds()); });
}

}  // namespace mainwin::win32
