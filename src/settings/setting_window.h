// TSetting ("Dravex 環境設定") as logic: the four button profiles of a button set side by side in four
// columns, and the AutoCAD options of the main settings in the lower panel.  The window layer
// (settings/win32) owns one SettingLogic for the run, implements the ports and calls the handlers
// below from its events, each inside the error dispatcher.
//
//   SettingLogic setting(ports, targets);
//   setting.FormShow();                 // every showing
//   setting.P2Change();                 // a control of column 2 lost the focus
//   setting.BottonSetComboBoxDropDown();
//   setting.OKBitBtnClick();            // "終了": stores everything, view.close()
//   setting.FormClose();                // after every close
//
// The window works on the main window's four live profiles and its in-memory main settings.  A set
// switch changes only the columns and the window's current set; the main window follows on "終了".
#pragma once

#include "acad/acad_macro.h"
#include "acad/kv_control.h"
#include "acad/reacquire.h"
#include "acad/run_progress.h"
#include "base/window_position.h"
#include "desk/message_box.h"
#include "plot/ploter.h"
#include "settings/button_set_list.h"
#include "settings/extra_macros.h"
#include "settings/paper_acquisition.h"
#include "settings/paper_definitions.h"
#include "settings/ports.h"
#include "store/main_settings.h"
#include "store/set_files.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace settings {

inline constexpr char kSettingWindowSection[] = "SettingWindow";
// The lower panel ("開く" / "閉じる") adds this many pixels to the window's height.
inline constexpr int kLowerPanelHeight = 329;
// The designed position and the collapsed size.
inline constexpr base::WindowBounds kSettingDesignedBounds{60, 80, 846, 318};

// What the window edits, all owned by the main window.
struct SettingTargets {
    store::MainSettings* settings = nullptr;
    std::array<plot::Ploter*, kColumns> ploters{};
    // The scale-check and drawing-limits workers: they get the AutoCAD path and switches on "終了".
    std::vector<acad::KvControl*> workers;
    // Their macros, edited in the additional macros window (either may be missing).
    acad::AcadMacro* scaleCheck = nullptr;
    acad::AcadMacro* scaleSet = nullptr;
    // Caption and visibility of the main window's plot button of a column.
    std::function<void(int column, const std::string& caption, bool visible)> setPlotButton;
    std::filesystem::path programFolder;
    std::filesystem::path settingsFile;  // dravex20.ini: the window's position
};

struct SettingPorts {
    SettingView* view = nullptr;
    desk::MessageBoxUi* messageBoxes = nullptr;
    SettingDialogs* dialogs = nullptr;
    PrinterList* printers = nullptr;
    store::SetRecycler* recycler = nullptr;
    SaveLoadView* saveLoadView = nullptr;
    desk::Hwnd owner = desk::kNullWindow;  // the settings window, owner of its message boxes
    // The paper acquisition: without a desktop, a re-acquire dialog and TPlotterErrForm it is not
    // offered ("ﾌﾟﾛｯﾀ用紙取得" does nothing, the macro is not loaded).
    desk::Desktop* desk = nullptr;
    acad::ReacquireUi* reacquire = nullptr;
    PlotterErrUi* plotterErr = nullptr;
    // Its progress window; null: none.
    acad::RunProgressFactory* progress = nullptr;
    // TPageSizeForm and TAddSettingForm with their views.
    PaperWindows* paperWindows = nullptr;
    PageSizeView* pageSizeView = nullptr;
    AddSettingView* addSettingView = nullptr;
};

// Macro lines as a memo's text, joined by CR LF.
std::string memoText(const std::vector<std::string>& lines);
// ACadPathLabel for a program path: "指定なし" for "None" (or empty), else the name of the folder that holds the
// program, "再設定下さい" when there is none (a bare file name, a program in a drive's root).
std::string acadFolderLabel(const std::string& acadPath);

class SettingLogic {
public:
    SettingLogic(const SettingPorts& ports, const SettingTargets& targets);
    ~SettingLogic();
    SettingLogic(const SettingLogic&) = delete;
    SettingLogic& operator=(const SettingLogic&) = delete;

    // --- showing and closing ---------------------------------------------------------------------
    // The settings window, once it exists: the owner of its message boxes and of the paper
    // acquisition's (given before FormShow).
    void SetOwner(desk::Hwnd owner) { ports_.owner = owner; }
    void FormShow();
    // After "終了", "ｷｬﾝｾﾙ" or the title bar: the collapsed size is stored with the position.
    void FormClose();
    // "終了".  A command wait or start wait that is no whole number, or is negative, or a step wait
    // that is no whole number from 1 to kMaxStepWait, throws base::Error before anything is stored;
    // the window stays open.  The set is written first: when
    // that fails, the main settings and the live profiles stay as they were.
    void OKBitBtnClick();
    // "ｷｬﾝｾﾙ".
    void CancelBitBtnClick();

    // --- the set list ------------------------------------------------------------------------------
    void BottonSetComboBoxDropDown();
    // The user chose entry `index` of BottonSetComboBox, with the mouse or, the list closed, with the
    // keyboard.  Changed columns not yet saved are saved first; when that fails the list shows the
    // set in use again and the error is thrown.
    void BottonSetComboBoxChange(int index);
    // "追加 削除".
    void SaveLoadBitBtnClick();

    // --- columns (0..3 for No.1..No.4) ----------------------------------------------------------------
    // A control of the column lost the focus.
    void ColumnChange(int column) { changed_.at(static_cast<std::size_t>(column)) = true; }
    void P1Change() { ColumnChange(0); }
    void P2Change() { ColumnChange(1); }
    void P3Change() { ColumnChange(2); }
    void P4Change() { ColumnChange(3); }
    // P1PrtDvCmbBxChange .. P4: entry `index` of the column's device list was chosen.
    void PrtDvCmbBxChange(int column, int index);
    // P1PaperComBoxChange .. P4.
    void PaperComBoxChange(int column, int index);
    // P1CenterPrintCheckBoxClick .. P4.
    void CenterPrintCheckBoxClick() { UpdateOffsetEnabling(); }

    // --- lower panel -----------------------------------------------------------------------------
    void OnlyPc3CheckBoxClick() { BuildDeviceLists(); }
    void SetAcadPathBitBtnClick();
    void PrtDvDirSetBitBtnClick();
    void PrtStlDirSetBitBtnClick();
    // "開く" / "閉じる".
    void CommandEditBitBtnClick();
    // "用紙定義": TPageSizeForm, then the size lists again.
    void PaperSizeBitBtnClick();
    // "さらに詳細": TAddSettingForm.
    void AddSettingBitBtnClick();
    // "ﾌﾟﾛｯﾀ用紙取得": the paper acquisition with the window's current values.  A command wait or start
    // wait that is no whole number, or is negative, throws base::Error before AutoCAD is looked for.
    void GetPageSizeBitBtnClick();

    // --- operations ----------------------------------------------------------------------------------
    // The lists are rebuilt from this PC; each column keeps its device (style) by name, and one that
    // the new list lacks is added to that column's list.
    void BuildDeviceLists();
    void BuildStyleLists();
    void ShowAcadFolder();
    void LoadDevicePapers(int column, const std::string& device);
    void BuildSizeLists();
    void UpdateOffsetEnabling();
    void LoadSetIntoWindow(const std::string& setName);
    void StoreColumn(int column);
    void StoreColumn1() { StoreColumn(0); }
    void StoreColumn2() { StoreColumn(1); }
    void StoreColumn3() { StoreColumn(2); }
    void StoreColumn4() { StoreColumn(3); }

    // --- state -----------------------------------------------------------------------------------------
    const std::string& currentSet() const { return currentSet_; }
    const std::string& acadPath() const { return acadPath_; }
    const std::string& columnSize(int column) const {
        return columnSizes_.at(static_cast<std::size_t>(column));
    }
    bool columnChanged(int column) const { return changed_.at(static_cast<std::size_t>(column)); }
    bool lowerPanelShown() const { return lowerShown_; }
    const std::vector<std::string>& devices() const { return devices_; }
    const std::vector<std::string>& styles() const { return styles_; }
    const std::vector<std::string>& papers(int column) const {
        return papers_.at(static_cast<std::size_t>(column));
    }
    const std::vector<std::string>& sizeNames() const { return sizeNames_; }
    const std::vector<std::string>& buttonSets() const { return buttonSets_; }
    SaveLoadLogic& saveLoad() { return *saveLoad_; }
    // The paper acquisition object while the window is shown; null otherwise.
    PageSizeClass* pageSize() { return pageSize_.get(); }

private:
    struct ColumnSource;
    // What a column holds where its list may lack it: the stored name, shown as an added entry and
    // written back as it stands unless the user picks another entry.
    struct HeldValues {
        std::string device;
        std::string style;
        std::string paperName;
        int direction = 0;
    };
    void showSource(int column, const ColumnSource& source);
    ColumnSource readSource(int column);
    void applySource(int column, const ColumnSource& source);
    void writeSources(const std::vector<std::pair<int, ColumnSource>>& columns);
    int showHeld(int column, ColumnList list, const std::vector<std::string>& rebuilt,
                 const std::string& value);
    std::string heldDevice(int column, const ColumnControls& c) const;
    std::string heldStyle(int column, const ColumnControls& c) const;
    std::string heldPaperName(int column, const ColumnControls& c) const;
    void reloadPaperLists();
    void fillButtonSets();
    void saveChangedColumns();
    std::vector<std::string> folderEntries(const std::string& folder, bool withShortcuts) const;
    plot::Ploter& ploter(int column) { return *targets_.ploters.at(static_cast<std::size_t>(column)); }

    SettingView& view_;
    desk::MessageBoxUi& boxes_;
    SettingPorts ports_;
    SettingTargets targets_;
    base::WindowPosition position_;
    std::unique_ptr<SaveLoadLogic> saveLoad_;
    std::unique_ptr<PageSizeClass> pageSize_;
    std::unique_ptr<PageSizeFormLogic> pageSizeForm_;
    std::unique_ptr<AddSettingLogic> addSetting_;
    bool acquiring_ = false;

    std::string currentSet_;
    std::string acadPath_ = "None";
    std::array<std::string, kColumns> columnSizes_;
    std::array<bool, kColumns> changed_{};
    bool lowerShown_ = false;
    bool printersNoteShown_ = false;  // in this showing
    // A column was saved into a set other than the main window's current one.
    bool savedIntoOtherSet_ = false;

    // The lists as this PC gives them; the columns' lists add what each column holds besides.
    std::vector<std::string> devices_;
    std::vector<std::string> styles_;
    std::array<std::vector<std::string>, kColumns> deviceLists_;
    std::array<std::vector<std::string>, kColumns> styleLists_;
    std::array<std::vector<std::string>, kColumns> papers_;
    std::array<HeldValues, kColumns> held_;
    std::vector<std::string> sizeParts_;
    std::vector<std::string> sizeNames_;
    std::vector<std::string> buttonSets_;
};

}  // namespace settings
