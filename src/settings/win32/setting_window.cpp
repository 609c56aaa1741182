#include "settings/win32/setting_window.h"

#include "desk/win32/dispatch.h"
#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"
#include "settings/texts.h"
#include "settings/win32/setting_window_ids.h"
#include "ui/controls.h"

namespace settings::win32 {

namespace {

// The id of a column's control: the ids of columns 2..4 follow those of column 1 in steps of 100.
int cid(int column, int p1Id) { return p1Id + column * 100; }

int listId(ColumnList list) {
    switch (list) {
        case ColumnList::Device: return IDC_P1PrtDvCmbBx;
        case ColumnList::Style: return IDC_P1PrtStlCmbBx;
        case ColumnList::PaperName: return IDC_P1PaperNameCmbBx;
        case ColumnList::Size: return IDC_P1PaperComBox;
    }
    return IDC_P1PrtDvCmbBx;
}

// The column's controls that sit in the lower panel.
constexpr int kLowerColumnIds[] = {IDC_P1MacroLabel, IDC_P1MacroModelLabel, IDC_P1MacroMemo1,
                                   IDC_P1MacroLayoutLabel, IDC_P1MacroMemo2};

// The notification by which a column control (by its column-1 id) reports losing the focus.
int focusLostCode(int p1Id) {
    switch (p1Id) {
        case IDC_P1NameEdit:
        case IDC_P1OffsetXEdit:
        case IDC_P1OffsetYEdit:
        case IDC_P1MacroMemo1:
        case IDC_P1MacroMemo2: return EN_KILLFOCUS;
        case IDC_P1PrtDvCmbBx:
        case IDC_P1PrtStlCmbBx:
        case IDC_P1PaperNameCmbBx:
        case IDC_P1PaperComBox:
        case IDC_P1PaperDirectionComBox: return CBN_KILLFOCUS;
        case IDC_P1ChkBox:
        case IDC_P1FilePlotChkBox:
        case IDC_P1StopCheckBox:
        case IDC_P1CenterPrintCheckBox:
        case IDC_P1PDFCheckBox: return BN_KILLFOCUS;
        default: return -1;
    }
}

// Items of the three variable lists.
const std::vector<std::string> kZeroOne{"0", "1"};

}  // namespace

TSetting::TSetting() : Dialog(IDD_TSetting) {}

void TSetting::ShowModal(HWND owner, SettingLogic& logic) {
    logic_ = &logic;
    showModal(owner);
    logic_ = nullptr;
}

bool TSetting::onInit() {
    FormCreate();
    logic_->SetOwner(desk::fromHwnd(window_));
    logic_->FormShow();
    SetFocus(item(IDC_P1NameEdit));
    return false;
}

INT_PTR TSetting::onMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) return command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    return FALSE;
}

void TSetting::FormCreate() {
    for (int k = 0; k < kColumns; ++k) {
        ui::setComboItems(item(cid(k, IDC_P1PaperDirectionComBox)), {kLandscape, kPortrait}, -1);
        SendDlgItemMessageW(window_, cid(k, IDC_P1NameEdit), EM_LIMITTEXT, 254, 0);
    }
    for (int id : {IDC_FileDiaComboBox, IDC_CmdDiaComboBox, IDC_ProcxyComboBox})
        ui::setComboItems(item(id), kZeroOne, -1);
}

int TSetting::columnOf(int id) {
    for (int k = 0; k < kColumns; ++k)
        if (id >= cid(k, IDC_P1GroupBox) && id <= cid(k, IDC_P1MacroMemo2)) return k;
    return -1;
}

INT_PTR TSetting::command(int id, int code, HWND control) {
    SettingLogic& logic = *logic_;
    auto run = [&](auto handler) { desk::guarded(window_, handler); };
    if (int k = columnOf(id); k >= 0) {
        columnCommand(k, id - k * 100, code, control);
        return TRUE;
    }
    switch (id) {
        case IDC_BottonSetComboBox:
            if (code == CBN_DROPDOWN) run([&] { logic.BottonSetComboBoxDropDown(); });
            // Also chosen with the keyboard while the list stayed closed: the logic saves the changed
            // columns first, or shows the set in use again.
            if (code == CBN_SELCHANGE) run([&] { logic.BottonSetComboBoxChange(ui::comboIndex(control)); });
            return TRUE;
        case IDC_SaveLoadBitBtn:
            if (code == BN_CLICKED) run([&] { logic.SaveLoadBitBtnClick(); });
            return TRUE;
        case IDC_CommandEditBitBtn:
            if (code == BN_CLICKED) run([&] { logic.CommandEditBitBtnClick(); });
            return TRUE;
        case IDC_SetAcadPathBitBtn:
            if (code == BN_CLICKED) run([&] { logic.SetAcadPathBitBtnClick(); });
            return TRUE;
        case IDC_PrtDvDirSetBitBtn:
            if (code == BN_CLICKED) run([&] { logic.PrtDvDirSetBitBtnClick(); });
            return TRUE;
        case IDC_PrtStlDirSetBitBtn:
            if (code == BN_CLICKED) run([&] { logic.PrtStlDirSetBitBtnClick(); });
            return TRUE;
        case IDC_PaperSizeBitBtn:
            if (code == BN_CLICKED) run([&] { logic.PaperSizeBitBtnClick(); });
            return TRUE;
        case IDC_AddSettingBitBtn:
            if (code == BN_CLICKED) run([&] { logic.AddSettingBitBtnClick(); });
            return TRUE;
        case IDC_GetPageSizeBitBtn:
            if (code == BN_CLICKED) GetPageSizeBitBtnClick();
            return TRUE;
        case IDC_OnlyPc3CheckBox:
            if (code == BN_CLICKED) run([&] { logic.OnlyPc3CheckBoxClick(); });
            return TRUE;
        case IDOK: run([&] { logic.OKBitBtnClick(); }); return TRUE;
        // "ｷｬﾝｾﾙ", Esc and the close box.
        case IDCANCEL: run([&] { logic.CancelBitBtnClick(); }); return TRUE;
        default: return FALSE;
    }
}

void TSetting::columnCommand(int k, int p1, int code, HWND control) {
    SettingLogic& logic = *logic_;
    auto run = [&](auto handler) { desk::guarded(window_, handler); };
    if (code == focusLostCode(p1)) {
        run([&] { logic.ColumnChange(k); });
        return;
    }
    if (p1 == IDC_P1PrtDvCmbBx && code == CBN_SELCHANGE)
        run([&] { logic.PrtDvCmbBxChange(k, ui::comboIndex(control)); });
    else if (p1 == IDC_P1PaperComBox && code == CBN_SELCHANGE)
        run([&] { logic.PaperComBoxChange(k, ui::comboIndex(control)); });
    else if (p1 == IDC_P1CenterPrintCheckBox && code == BN_CLICKED)
        run([&] { logic.CenterPrintCheckBoxClick(); });
}

void TSetting::GetPageSizeBitBtnClick() {
    // The window takes no input while AutoCAD is asked: closing it would free the running
    // acquisition.  The progress window, a window of its own, stays usable.
    EnableWindow(window_, FALSE);
    desk::guarded(window_, [&] { logic_->GetPageSizeBitBtnClick(); });
    EnableWindow(window_, TRUE);
    SetForegroundWindow(window_);
}

void TSetting::close() {
    // FormClose while the controls still exist; the window ends after the handler.
    guarded([&] { logic_->FormClose(); });
    end();
}

// --- SettingView ----------------------------------------------------------------------------------------

ColumnControls TSetting::readColumn(int k) {
    ColumnControls c;
    c.userName = ui::itemText(window_, cid(k, IDC_P1NameEdit));
    c.available = ui::checked(window_, cid(k, IDC_P1ChkBox));
    c.filePlot = ui::checked(window_, cid(k, IDC_P1FilePlotChkBox));
    c.pageStop = ui::checked(window_, cid(k, IDC_P1StopCheckBox));
    c.centerPrint = ui::checked(window_, cid(k, IDC_P1CenterPrintCheckBox));
    c.pdfPrint = ui::checked(window_, cid(k, IDC_P1PDFCheckBox));
    c.device = ui::comboIndex(item(cid(k, IDC_P1PrtDvCmbBx)));
    c.style = ui::comboIndex(item(cid(k, IDC_P1PrtStlCmbBx)));
    c.paperName = ui::comboIndex(item(cid(k, IDC_P1PaperNameCmbBx)));
    c.size = ui::comboIndex(item(cid(k, IDC_P1PaperComBox)));
    c.direction = ui::comboIndex(item(cid(k, IDC_P1PaperDirectionComBox)));
    c.offsetX = ui::itemText(window_, cid(k, IDC_P1OffsetXEdit));
    c.offsetY = ui::itemText(window_, cid(k, IDC_P1OffsetYEdit));
    c.modelMacro = ui::itemText(window_, cid(k, IDC_P1MacroMemo1));
    c.layoutMacro = ui::itemText(window_, cid(k, IDC_P1MacroMemo2));
    return c;
}

void TSetting::showColumn(int k, const ColumnControls& c) {
    ui::setItemText(window_, cid(k, IDC_P1NameEdit), c.userName);
    ui::setChecked(window_, cid(k, IDC_P1ChkBox), c.available);
    ui::setChecked(window_, cid(k, IDC_P1FilePlotChkBox), c.filePlot);
    ui::setChecked(window_, cid(k, IDC_P1StopCheckBox), c.pageStop);
    ui::setChecked(window_, cid(k, IDC_P1CenterPrintCheckBox), c.centerPrint);
    ui::setChecked(window_, cid(k, IDC_P1PDFCheckBox), c.pdfPrint);
    ui::setComboIndex(item(cid(k, IDC_P1PrtDvCmbBx)), c.device);
    ui::setComboIndex(item(cid(k, IDC_P1PrtStlCmbBx)), c.style);
    ui::setComboIndex(item(cid(k, IDC_P1PaperNameCmbBx)), c.paperName);
    ui::setComboIndex(item(cid(k, IDC_P1PaperComBox)), c.size);
    ui::setComboIndex(item(cid(k, IDC_P1PaperDirectionComBox)), c.direction);
    ui::setItemText(window_, cid(k, IDC_P1OffsetXEdit), c.offsetX);
    ui::setItemText(window_, cid(k, IDC_P1OffsetYEdit), c.offsetY);
    ui::setItemText(window_, cid(k, IDC_P1MacroMemo1), c.modelMacro);
    ui::setItemText(window_, cid(k, IDC_P1MacroMemo2), c.layoutMacro);
}

void TSetting::setColumnList(int k, ColumnList list, const std::vector<std::string>& items, int selected) {
    ui::setComboItems(item(cid(k, listId(list))), items, selected);
}

void TSetting::setOffsetsEnabled(int k, bool enabled) {
    for (int id : {IDC_P1OffsetXLabel, IDC_P1OffsetXEdit, IDC_P1OffsetYLabel, IDC_P1OffsetYEdit})
        ui::enable(window_, cid(k, id), enabled);
}

AcadControls TSetting::readAcad() {
    AcadControls a;
    a.acadArg = ui::itemText(window_, IDC_AcadArgEdit);
    a.prtDvDir = ui::itemText(window_, IDC_PrtDvDirEdit);
    a.prtStlDir = ui::itemText(window_, IDC_PrtStlDirEdit);
    a.commandWait = ui::itemText(window_, IDC_CommandWaitEdit);
    a.startWait = ui::itemText(window_, IDC_AcadStartWaitEdit);
    a.stepWait = ui::itemText(window_, IDC_StepWaitEdit);
    a.fileDia = ui::comboIndex(item(IDC_FileDiaComboBox));
    a.cmdDia = ui::comboIndex(item(IDC_CmdDiaComboBox));
    a.proxynotice = ui::comboIndex(item(IDC_ProcxyComboBox));
    a.acadClose = ui::checked(window_, IDC_AcadCloseChkBox);
    a.dynStop = ui::checked(window_, IDC_DYNStopChkBox);
    a.continueOnError = ui::checked(window_, IDC_ContinueOnErrorCheckBox);
    a.psltscale = ui::checked(window_, IDC_Psltscale1PutCheckBox);
    a.scaleWarning = ui::checked(window_, IDC_ScaleWarningCheckBox);
    a.fitOffset00 = ui::checked(window_, IDC_FitOffset00CheckBox);
    a.onlyPc3 = ui::checked(window_, IDC_OnlyPc3CheckBox);
    return a;
}

void TSetting::showAcad(const AcadControls& a) {
    ui::setItemText(window_, IDC_AcadArgEdit, a.acadArg);
    ui::setItemText(window_, IDC_PrtDvDirEdit, a.prtDvDir);
    ui::setItemText(window_, IDC_PrtStlDirEdit, a.prtStlDir);
    ui::setItemText(window_, IDC_CommandWaitEdit, a.commandWait);
    ui::setItemText(window_, IDC_AcadStartWaitEdit, a.startWait);
    ui::setItemText(window_, IDC_StepWaitEdit, a.stepWait);
    ui::setComboIndex(item(IDC_FileDiaComboBox), a.fileDia);
    ui::setComboIndex(item(IDC_CmdDiaComboBox), a.cmdDia);
    ui::setComboIndex(item(IDC_ProcxyComboBox), a.proxynotice);
    ui::setChecked(window_, IDC_AcadCloseChkBox, a.acadClose);
    ui::setChecked(window_, IDC_DYNStopChkBox, a.dynStop);
    ui::setChecked(window_, IDC_ContinueOnErrorCheckBox, a.continueOnError);
    ui::setChecked(window_, IDC_Psltscale1PutCheckBox, a.psltscale);
    ui::setChecked(window_, IDC_ScaleWarningCheckBox, a.scaleWarning);
    ui::setChecked(window_, IDC_FitOffset00CheckBox, a.fitOffset00);
    ui::setChecked(window_, IDC_OnlyPc3CheckBox, a.onlyPc3);
}

void TSetting::setAcadFolderLabel(const std::string& text) {
    ui::setItemText(window_, IDC_ACadPathLabel, text);
}

void TSetting::setButtonSets(const std::vector<std::string>& names, int selected) {
    // Unsorted: the entries stand in the logic's order, so an entry's index is its set.
    ui::setComboItems(item(IDC_BottonSetComboBox), names, selected);
}

void TSetting::setLowerPanel(bool shown, const std::string& buttonCaption) {
    for (int id = IDC_LowerFirst; id <= IDC_LowerLast; ++id) ui::show(window_, id, shown);
    for (int k = 0; k < kColumns; ++k)
        for (int id : kLowerColumnIds) ui::show(window_, cid(k, id), shown);
    ui::setItemText(window_, IDC_CommandEditBitBtn, buttonCaption);
}

base::WindowBounds TSetting::bounds() { return Dialog::bounds(); }

void TSetting::setBounds(const base::WindowBounds& b) { Dialog::setBounds(b); }

}  // namespace settings::win32
