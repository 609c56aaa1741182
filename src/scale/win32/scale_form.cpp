#include "scale/win32/scale_form.h"

#include "base/screen_fit.h"
#include "desk/win32/dispatch.h"
#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"
#include "scale/export/win32/excel_export.h"
#include "scale/export/win32/table_menu.h"
#include "scale/texts.h"
#include "scale/win32/scale_form_ids.h"
#include "ui/controls.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace scale::win32 {

namespace {

constexpr COLORREF kFuchsia = RGB(255, 0, 255);

// The limits panel without its title.
constexpr int kPanelControls[] = {
    IDC_FileTitleLabel,  IDC_StartPointLabel, IDC_MIN_X_Edit,    IDC_Y_Label,       IDC_MIN_Y_Edit,
    IDC_SizeLabel,       IDC_SizeComboBox,    IDC_ScaleLabel,    IDC_NumeratorEdit, IDC_SR_Label,
    IDC_DenominatorEdit, IDC_LandscapeRdBtn,  IDC_VerticalRdBtn, IDC_CancelBtn,     IDC_ScaleSetBtn,
};

const std::vector<int> kDirectionButtons{IDC_LandscapeRdBtn, IDC_VerticalRdBtn};

// The table takes what the window gains; the panel stays at the bottom with its height, and its two
// buttons at the top right keep to the right edge.
const std::vector<std::pair<int, unsigned>> kAnchors = [] {
    using namespace ui;
    std::vector<std::pair<int, unsigned>> a{
        {IDC_StringGrid1, kAnchorAll},
        {IDC_PanelFrame, kAnchorLeft | kAnchorRight | kAnchorBottom},
        {IDC_PanelTitle, kAnchorLeft | kAnchorBottom},
        {IDC_FileNameLabel, kAnchorLeft | kAnchorBottom},
        {IDC_ExcelBitBtn, kAnchorRight | kAnchorBottom},
        {IDC_CloseBtn, kAnchorRight | kAnchorBottom},
    };
    for (int id : kPanelControls) a.emplace_back(id, kAnchorLeft | kAnchorBottom);
    return a;
}();

// Room around a cell's text that the list view keeps (its label margins and the grid line).
constexpr int kCellPadding = 14;
constexpr int kHeaderPadding = 16;

std::wstring wide(const std::string& s) { return desk::toWide(s); }

}  // namespace

void ScaleTableWindow::ShowScaleTable(ScaleTableRequest& request) {
    TScaleForm window;
    ScaleForm logic(request, desk_, boxes_, window, &positions_);
    window.ShowModal(desk::toHwnd(request.owner), logic);
}

TScaleForm::TScaleForm() : Dialog(IDD_TScaleForm) {}

void TScaleForm::ShowModal(HWND owner, ScaleForm& logic) {
    logic_ = &logic;
    showModal(owner);
    logic_ = nullptr;
}

bool TScaleForm::onInit() {
    FormCreate();
    guarded([&] {
        logic_->SetScaleData();
        logic_->FormShow();
    });
    return true;
}

INT_PTR TScaleForm::onMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND: return command(LOWORD(wParam), HIWORD(wParam));
        case WM_NOTIFY: return notify(reinterpret_cast<NMHDR*>(lParam));
        case WM_CONTEXTMENU:
            // The table's menu: "コピー" and "CSV保存...", by the right button or the menu key.
            if (reinterpret_cast<HWND>(wParam) != item(IDC_StringGrid1)) return FALSE;
            showTableMenu(item(IDC_StringGrid1), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                          tableCells());
            return TRUE;
        case WM_SIZE: layout_.apply(); return FALSE;
        case WM_GETMINMAXINFO: layout_.limit(reinterpret_cast<MINMAXINFO*>(lParam)); return FALSE;
        default: return FALSE;
    }
}

// FormDestroy: the application's other topmost windows get their state back.
void TScaleForm::onDestroy() { topmost_.restore(); }

void TScaleForm::FormCreate() {
    // Stays in front of everything, AutoCAD included, without taking the focus from it.
    topmost_.lower(window_);
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    HWND grid = item(IDC_StringGrid1);
    ui::setListColumns(grid, kHeaders, kColumnWidths, kColumns);
    for (int id : {IDC_MIN_X_Edit, IDC_MIN_Y_Edit, IDC_NumeratorEdit, IDC_DenominatorEdit})
        SendDlgItemMessageW(window_, id, EM_LIMITTEXT, 20, 0);
    // The designed places, before a stored size is applied.
    layout_.capture(window_, kAnchors);
}

INT_PTR TScaleForm::command(int id, int code) {
    ScaleForm& logic = *logic_;
    auto run = [&](auto handler) { desk::guarded(window_, handler); };
    switch (id) {
        case IDC_ScaleSetBtn:
            if (code == BN_CLICKED) run([&] { logic.ScaleSetBtnClick(); });
            return TRUE;
        case IDC_CancelBtn:
            if (code == BN_CLICKED) run([&] { logic.CancelBtnClick(); });
            return TRUE;
        case IDC_CloseBtn:
            if (code == BN_CLICKED) run([&] { logic.CloseBtnClick(); });
            return TRUE;
        case IDC_ExcelBitBtn:
            if (code == BN_CLICKED) run([&] { ExcelBitBtnClick(); });
            return TRUE;
        // The close box and Esc: closing without quitting AutoCAD (not while a setting works in it).
        case IDCANCEL:
            if (!logic.busy()) close();
            return TRUE;
        default: return FALSE;
    }
}

// The table as shown goes to Excel; the export shows its own messages and throws nothing.
void TScaleForm::ExcelBitBtnClick() { scale::win32::ExcelBitBtnClick(window_, tableCells()); }

std::vector<std::vector<std::string>> TScaleForm::tableCells() const {
    if (!logic_) return {};
    return logic_->tableCells();
}

INT_PTR TScaleForm::notify(NMHDR* header) {
    if (header->idFrom != IDC_StringGrid1) return FALSE;
    if (header->code == NM_CUSTOMDRAW) {
        SetWindowLongPtrW(window_, DWLP_MSGRESULT, customDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header)));
        return TRUE;
    }
    // A click on the row that is still selected (after "キャンセル" or a setting) selects nothing new.
    if (header->code == NM_CLICK) {
        rowChosen(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
        return FALSE;
    }
    if (header->code == LVN_KEYDOWN && reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_SPACE) {
        rowChosen(static_cast<int>(SendMessageW(header->hwndFrom, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                LVNI_FOCUSED | LVNI_SELECTED)));
        return FALSE;
    }
    if (header->code == LVN_ITEMCHANGED && !filling_) {
        auto* change = reinterpret_cast<NMLISTVIEW*>(header);
        bool nowSelected = (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED);
        if (change->iItem >= 0 && nowSelected) {
            int row = change->iItem;
            desk::guarded(window_, [&] { logic_->StringGrid1Click(row); });
        }
    }
    return FALSE;
}

void TScaleForm::rowChosen(int row) {
    if (row < 0 || filling_) return;
    desk::guarded(window_, [&] { logic_->StringGrid1Click(row); });
}

LRESULT TScaleForm::customDraw(NMLVCUSTOMDRAW* draw) {
    switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
            auto row = static_cast<std::size_t>(draw->nmcd.dwItemSpec);
            const bool selected = draw->nmcd.uItemState & CDIS_SELECTED;
            if (draw->iSubItem == 0) {
                // The drawing's name keeps the look of a fixed column; selected, it shows the selection.
                draw->clrText = GetSysColor(COLOR_BTNTEXT);
                draw->clrTextBk = GetSysColor(COLOR_BTNFACE);
            } else if (row < attention_.size() && attention_[row]) {
                // The selection's colour would hide the fuchsia: the row keeps it, in the selection's
                // text colour while selected.
                draw->nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED | CDIS_FOCUS);
                draw->clrText = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
                draw->clrTextBk = kFuchsia;
            } else {
                draw->clrText = GetSysColor(COLOR_WINDOWTEXT);
                draw->clrTextBk = GetSysColor(COLOR_WINDOW);
            }
            return CDRF_NEWFONT;
        }
        default: return CDRF_DODEFAULT;
    }
}

void TScaleForm::close() {
    // FormClose while the controls still exist.  A settings file that cannot be written is told, and
    // the window closes all the same: "閉じる" may already have quit AutoCAD.
    desk::runGuarded(window_, [&] { logic_->FormClose(); });
    end(IDCANCEL);
}

// --- ScaleFormView ------------------------------------------------------------------------------

void TScaleForm::setCells(int row, const std::vector<std::string>& cells) {
    HWND grid = item(IDC_StringGrid1);
    for (int c = 0; c < kColumns && c < static_cast<int>(cells.size()); ++c) {
        std::wstring text = wide(cells[static_cast<std::size_t>(c)]);
        LVITEMW cell{};
        cell.iSubItem = c;
        cell.pszText = text.data();
        SendMessageW(grid, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    }
}

void TScaleForm::setRows(const std::vector<std::vector<std::string>>& rows,
                         const std::vector<bool>& attention) {
    HWND grid = item(IDC_StringGrid1);
    filling_ = true;
    attention_ = attention;
    SendMessageW(grid, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        LVITEMW row{};
        row.mask = LVIF_TEXT;
        row.iItem = static_cast<int>(r);
        std::wstring none;
        row.pszText = none.data();
        SendMessageW(grid, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
        setCells(static_cast<int>(r), rows[r]);
    }
    filling_ = false;
    fitColumns();
}

void TScaleForm::fitColumns() {
    HWND grid = item(IDC_StringGrid1);
    auto textWidth = [&](const std::wstring& text) {
        return static_cast<int>(
            SendMessageW(grid, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
    };
    const int rows = static_cast<int>(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0));
    for (int c = 0; c < kColumns; ++c) {
        int width = std::max(kColumnWidths[c], textWidth(wide(kHeaders[c])) + kHeaderPadding);
        for (int r = 0; r < rows; ++r) {
            wchar_t buffer[512] = {};
            LVITEMW cell{};
            cell.iSubItem = c;
            cell.pszText = buffer;
            cell.cchTextMax = 512;
            SendMessageW(grid, LVM_GETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&cell));
            width = std::max(width, textWidth(buffer) + kCellPadding);
        }
        if (width != static_cast<int>(SendMessageW(grid, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0)))
            SendMessageW(grid, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), width);
    }
}

void TScaleForm::setRow(int index, const std::vector<std::string>& cells, bool attention) {
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= attention_.size())
        attention_.resize(static_cast<std::size_t>(index) + 1);
    attention_[static_cast<std::size_t>(index)] = attention;
    setCells(index, cells);
    fitColumns();
    SendMessageW(item(IDC_StringGrid1), LVM_REDRAWITEMS, static_cast<WPARAM>(index), index);
    UpdateWindow(item(IDC_StringGrid1));
}

void TScaleForm::setFileName(const std::string& name) { ui::setItemText(window_, IDC_FileNameLabel, name); }

void TScaleForm::setPanelEnabled(bool enabled) {
    for (int id : kPanelControls) ui::enable(window_, id, enabled);
}

void TScaleForm::setBusy(bool busy) {
    // The window keeps painting while AutoCAD works, and takes no input meant for another setting.
    for (int id : kPanelControls) ui::enable(window_, id, !busy);
    for (int id : {IDC_StringGrid1, IDC_CloseBtn, IDC_ExcelBitBtn}) ui::enable(window_, id, !busy);
    if (!busy) SetFocus(item(IDC_StringGrid1));
}

void TScaleForm::setPaperSizes(const std::vector<std::string>& names, int selected) {
    ui::setComboItems(item(IDC_SizeComboBox), names, selected);
}

LimitsInputs TScaleForm::readInputs() {
    LimitsInputs in;
    in.paperIndex = ui::comboIndex(item(IDC_SizeComboBox));
    in.minX = ui::itemText(window_, IDC_MIN_X_Edit);
    in.minY = ui::itemText(window_, IDC_MIN_Y_Edit);
    in.numerator = ui::itemText(window_, IDC_NumeratorEdit);
    in.denominator = ui::itemText(window_, IDC_DenominatorEdit);
    in.portrait = ui::checked(window_, IDC_VerticalRdBtn);
    return in;
}

void TScaleForm::showInputs(const LimitsInputs& in) {
    ui::setComboIndex(item(IDC_SizeComboBox), in.paperIndex);
    ui::setItemText(window_, IDC_MIN_X_Edit, in.minX);
    ui::setItemText(window_, IDC_MIN_Y_Edit, in.minY);
    ui::setItemText(window_, IDC_NumeratorEdit, in.numerator);
    ui::setItemText(window_, IDC_DenominatorEdit, in.denominator);
    ui::setRadioIndex(window_, kDirectionButtons, in.portrait ? 1 : 0);
}

base::WindowBounds TScaleForm::bounds() { return ui::windowBounds<base::WindowBounds>(window_); }

void TScaleForm::setBounds(const base::WindowBounds& b) {
    // This window stays on top of everything: it must open whole on a screen that is there now.
    RECT wanted{b.left, b.top, b.left + b.width, b.top + b.height};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const SIZE least = layout_.minimumSize();
    ui::placeWindow(window_,
                    base::keptOnScreen(b, base::ScreenArea{work.left, work.top, work.right, work.bottom},
                                       least.cx, least.cy));
}

void TScaleForm::setVisible(bool visible) { ShowWindow(window_, visible ? SW_SHOW : SW_HIDE); }

}  // namespace scale::win32
