// What the settings window's logic asks of the windows around it.  The window layer
// (settings/win32) implements these with real controls and system dialogs; tests fake them.
#pragma once

#include "base/window_position.h"

#include <optional>
#include <string>
#include <vector>

namespace settings {

inline constexpr int kColumns = 4;

// The controls of one column ("No.1 ボタン" .. "No.4 ボタン").  A list's selection is the index of
// its entry, -1 for none; a memo's text holds its lines joined by CR LF.
struct ColumnControls {
    std::string userName;      // P1NameEdit
    bool available = false;    // P1ChkBox "使用"
    bool filePlot = false;     // P1FilePlotChkBox "ﾌｧｲﾙ書出し"
    bool pageStop = false;     // P1StopCheckBox "1枚ずつ"
    bool centerPrint = false;  // P1CenterPrintCheckBox "印刷の中心"
    bool pdfPrint = false;     // P1PDFCheckBox "PDF,DWF"
    int device = -1;           // P1PrtDvCmbBx
    int style = -1;            // P1PrtStlCmbBx
    int paperName = -1;        // P1PaperNameCmbBx
    int size = -1;             // P1PaperComBox
    int direction = -1;        // P1PaperDirectionComBox "横", "縦"
    std::string offsetX;       // P1OffsetXEdit
    std::string offsetY;       // P1OffsetYEdit
    std::string modelMacro;    // P1MacroMemo1
    std::string layoutMacro;   // P1MacroMemo2

    bool operator==(const ColumnControls&) const = default;
};

// The AutoCAD section of the lower panel (the program path has no box; the logic keeps it).
struct AcadControls {
    std::string acadArg;        // AcadArgEdit
    std::string prtDvDir;       // PrtDvDirEdit
    std::string prtStlDir;      // PrtStlDirEdit
    std::string commandWait;    // CommandWaitEdit
    std::string startWait;      // AcadStartWaitEdit
    int fileDia = -1;           // FileDiaComboBox "0", "1"
    int cmdDia = -1;            // CmdDiaComboBox
    int proxynotice = -1;       // ProcxyComboBox
    bool acadClose = false;     // AcadCloseChkBox
    bool dynStop = false;       // DYNStopChkBox
    bool psltscale = false;     // Psltscale1PutCheckBox
    bool scaleWarning = false;  // ScaleWarningCheckBox
    bool fitOffset00 = false;   // FitOffset00CheckBox
    bool onlyPc3 = false;       // OnlyPc3CheckBox
    bool continueOnError = false;  // ContinueOnErrorCheckBox "エラーで止めずに続ける"
    std::string stepWait;          // StepWaitEdit "1工程の待ち時間", seconds

    bool operator==(const AcadControls&) const = default;
};

// The four lists of a column.
enum class ColumnList { Device, Style, PaperName, Size };

class SettingView {
public:
    virtual ~SettingView() = default;

    virtual ColumnControls readColumn(int column) = 0;
    // Sets the texts, check boxes and selections of the column (its lists keep their entries).
    virtual void showColumn(int column, const ColumnControls& controls) = 0;
    // Replaces a list's entries and selects `selected` (-1: none).
    virtual void setColumnList(int column, ColumnList list, const std::vector<std::string>& items,
                               int selected) = 0;
    // P1OffsetXEdit, P1OffsetYEdit and their labels.
    virtual void setOffsetsEnabled(int column, bool enabled) = 0;

    virtual AcadControls readAcad() = 0;
    virtual void showAcad(const AcadControls& controls) = 0;
    // ACadPathLabel.
    virtual void setAcadFolderLabel(const std::string& text) = 0;

    // BottonSetComboBox: the entries in this order and the selected one (-1: none).
    virtual void setButtonSets(const std::vector<std::string>& names, int selected) = 0;
    // The lower panel shown or hidden, and the caption of CommandEditBitBtn.
    virtual void setLowerPanel(bool shown, const std::string& buttonCaption) = 0;

    virtual base::WindowBounds bounds() = 0;
    virtual void setBounds(const base::WindowBounds& bounds) = 0;
    // Ends the modal window (FormClose follows).
    virtual void close() = 0;
};

// The add/delete dialog's controls.
class SaveLoadView {
public:
    virtual ~SaveLoadView() = default;
    // IniListBox: the entries in this order, none selected.
    virtual void setSets(const std::vector<std::string>& names) = 0;
    virtual std::string saveName() = 0;  // SaveEdit
    virtual void setSaveName(const std::string& text) = 0;
    virtual void setDeleteEnabled(bool enabled) = 0;          // DeleteBitBtn
    virtual void setCurrentSet(const std::string& name) = 0;  // CurrentSetLabel
};

class SaveLoadLogic;
class PageSizeFormLogic;
class AddSettingLogic;

// The dialogs the settings window opens.
class SettingDialogs {
public:
    virtual ~SettingDialogs() = default;
    // OpenDialog1 ("AutoCAD実行ﾌｧｲﾙ|*.exe") starting at `preset` (empty: none); the file chosen, or
    // nothing when cancelled.
    virtual std::optional<std::string> chooseAcadProgram(const std::string& preset) = 0;
    // TGetDirDlg: the folder shown at OK; on Cancel `initialFolder` as passed.
    virtual std::string chooseFolder(const std::string& caption, const std::string& initialFolder) = 0;
    // TSettingSaveLoadDlg, modal, on this logic.
    virtual void showSaveLoad(SaveLoadLogic& dialog) = 0;
};

// The paper definitions window TPageSizeForm and the additional macros window TAddSettingForm, each
// shown modally on its logic.
class PaperWindows {
public:
    virtual ~PaperWindows() = default;
    virtual void showPageSize(PageSizeFormLogic& form) = 0;
    virtual void showAddSetting(AddSettingLogic& form) = 0;
};

// The longest wait for Windows to list its printers (an unreachable print server can stall it).
inline constexpr int kPrinterListBoundMs = 5000;

// The printers installed in Windows, in the order Windows lists them; nullopt when Windows did not
// list them within kPrinterListBoundMs.
class PrinterList {
public:
    virtual ~PrinterList() = default;
    virtual std::optional<std::vector<std::string>> printerNames() = 0;
};

}  // namespace settings
