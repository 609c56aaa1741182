// TMain: the main window on screen.  A thin window: it moves values between its controls and the
// main window's logic (mainwin/main_window.h) and calls the logic's handlers from its events, each
// inside the error dispatcher.  It implements the logic's view of its controls (MainView), renders
// the drawing tree (TreeListener) and owns the shell port behind the tree's icons and shortcuts.
//
//   TMain main(services);      // FormCreate: the window exists, hidden
//   main.Show();               // FormShow, then the window shows
//   main.CommandLineDrop(args) // posted: taken as one drop once the window is on screen
//   ... message loop until the window is destroyed ...
#pragma once

#include "acad/reacquire.h"
#include "desk/message_box.h"
#include "desk/win32/win32_desktop.h"
#include "mainwin/main_window.h"
#include "mainwin/ports.h"
#include "mainwin/win32/win32_shell.h"
#include "plot/ports.h"
#include "ui/dialog.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mainwin::win32 {

// The windows and services of the main window.  All must outlive the TMain.
struct MainServices {
    // What its logic talks to; the TMain sets its own parts (view, treeView, shell) and hands the rest
    // on as it is.
    MainPorts ports;
    // "バージョン情報": shows TAboutBox.
    std::function<void()> showAbout;
    // "環境設定": shows TSetting modally.
    std::function<void()> showSettings;
};

class TMain : public ui::Dialog, public MainView, public TreeListener {
public:
    // FormCreate: creates the window from its template, hidden, without an owner, and the logic's
    // workers.
    explicit TMain(const MainServices& services);
    ~TMain() override;

    MainLogic& logic() { return *logic_; }

    // FormShow, then the window becomes visible.
    void Show(int showCommand = SW_SHOW);
    // Paths of the command line: one drop, once the window is on screen (posted).
    void CommandLineDrop(std::vector<std::string> paths);

    // --- MainView ----------------------------------------------------------------------------------
    store::MainControls readControls() override;
    void showControls(const store::MainControls& controls) override;
    base::WindowBounds bounds() override;
    void setBounds(const base::WindowBounds& bounds) override;
    void setOptionsPanel(bool visible, const std::string& buttonCaption) override;
    void setGroupEnabled(ControlGroup group, bool enabled) override;
    void setCommandEnabled(MainCommand command, bool enabled) override;
    void setPlotButton(int index, const std::string& caption, bool visible) override;
    void setButtonSets(const std::vector<std::string>& names, int selected) override;
    void setLayoutPapers(const std::vector<std::string>& names, int selected) override;
    void setDrawingCount(int count) override;
    void setFolderFixHint(const std::string& folder) override;

    // --- TreeListener --------------------------------------------------------------------------------
    void nodeAdded(const TreeNode& node) override;
    void nodeRemoved(NodeId id) override;
    void treeCleared() override;
    void selectionChanged(NodeId id) override;
    void nodeTextChanged(const TreeNode& node) override;
    void fillStarts() override;
    void fillEnds() override;

    // --- event handlers ------------------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    // WM_CLOSE: FormCloseQuery, and when it agrees FormClose and the end of the window.
    void FormCloseQueryAndClose();
    void DropFiles(HDROP drop);
    void Ploter1BtnClick() { logic_->Ploter1BtnClick(); }
    void Ploter2BtnClick() { logic_->Ploter2BtnClick(); }
    void Ploter3BtnClick() { logic_->Ploter3BtnClick(); }
    void Ploter4BtnClick() { logic_->Ploter4BtnClick(); }
    void ScaleCheckBitBtnClick() { logic_->ScaleCheckBitBtnClick(); }
    void ClearBtnClick() { logic_->ClearBtnClick(); }
    void DeletePopClick() { logic_->DeletePopClick(); }
    void ListSaveClick() { logic_->ListSaveClick(); }
    void ListLoadClick() { logic_->ListLoadClick(); }
    void RecordFolderOpenClick() { logic_->RecordFolderOpenClick(); }
    void BtnSetComboBoxChange();
    void ModeOpenBitBtnClick() { logic_->ModeOpenBitBtnClick(); }
    void ModelScalePrintCheckBoxClick() { logic_->ModelScalePrintCheckBoxClick(); }
    void LayoutScalePrintCheckBoxClick() { logic_->LayoutScalePrintCheckBoxClick(); }
    void UnLzhFolderCheckBoxClick() { logic_->UnLzhFolderCheckBoxClick(); }
    void FolderFixSpeedButtonClick() { logic_->FolderFixSpeedButtonClick(); }
    void ESettingClick();
    void HelpOpenClick() { logic_->HelpOpenClick(); }
    void About1Click();
    void Exit1Click();
    void QuitBtnClick();
    void TreeView1Deletion(NodeId id);
    void TreeView1Change(NodeId id);
    LRESULT CopyData(LPARAM record);

protected:
    bool onInit() override;
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void onDestroy() override;

private:
    bool command(int id, int code);
    INT_PTR notify(const NMHDR& header);
    void contextMenu(LPARAM lParam);
    // Keeps Panel2 at the right edge and Panel3 at the bottom, the tree filling the rest.
    void layout();

    MainServices services_;
    Win32Shell shell_{*this};
    std::unique_ptr<MainLogic> logic_;
    HWND tree_ = nullptr;
    HIMAGELIST images_ = nullptr;
    HICON folderIcon_ = nullptr;
    HICON programIcon_ = nullptr;
    HMENU popup_ = nullptr;

    // The template's layout: each control's place in client pixels and the client size.
    std::map<int, RECT> designed_;
    // The controls by id, found once: asking the window for each (GetDlgItem) lists all its children.
    std::map<int, HWND> controls_;
    SIZE designedClient_{};
    int treeDesignedWidth_ = 0;
    int treeDesignedHeight_ = 0;
    bool optionsVisible_ = true;
    // While FormShow applies the settings (place, options panel): the controls are laid out once, after.
    bool holdLayout_ = false;

    // A drop fills the tree with its redraw off (fillStarts .. fillEnds).  The logic selects each node
    // it adds; during the fill only the last selection is made, at the end, together with the
    // folders that the selections on the way would have opened: selecting item after item costs time
    // that grows with the tree, so a large drop would take quadratic time.
    void beginFill();
    void endFill();

    std::map<NodeId, HTREEITEM> items_;
    bool selecting_ = false;  // our own selection: not the user's
    bool filling_ = false;
    std::optional<NodeId> pendingSelection_;
    std::set<HTREEITEM> toExpand_;
    std::vector<std::string> commandLine_;
};

}  // namespace mainwin::win32
