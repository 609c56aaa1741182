// What the main window's logic asks of the window around it.  The window layer (mainwin/win32)
// implements these with real controls and shell calls; tests fake them.
#pragma once

#include "desk/desktop.h"
#include "mainwin/drawing_tree.h"
#include "store/main_settings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mainwin {

// Commands of the main window that are switched off while a plot run lasts.
enum class MainCommand {
    Plot1,           // Ploter1Btn .. Ploter4Btn
    Plot2,
    Plot3,
    Plot4,
    ScaleCheck,      // ScaleCheckBitBtn "尺度"
    ButtonSetCombo,  // BtnSetComboBox
    Settings,        // menu "環境設定" (ESetting)
};

// Controls that one check box enables together.
enum class ControlGroup {
    ModelScale,   // ScaleCalcRadioGroup, DimMagEdit                      (ModelScalePrintCheckBox)
    LayoutScale,  // LayoutBaseLabel, LayoutSizeComboBox, LayoutAdjustLabel, LayoutAdjustEdit
                  //                                                      (LayoutScalePrintCheckBox)
    FixedFolder,  // UnLzhFolderFixCheckBox, FolderFixSpeedButton         (UnLzhFolderCheckBox)
};

// The main window's controls as the logic sees them.  The tree view is rendered separately through
// TreeListener (drawing_tree.h).
class MainView {
public:
    virtual ~MainView() = default;

    // The current values of the options panel's controls (radio groups, check boxes, edits, the
    // layout base paper combo's selected index).
    virtual store::MainControls readControls() = 0;
    // Sets every control of the options panel to these values (a radio group or combo index of -1
    // leaves nothing chosen).
    virtual void showControls(const store::MainControls& controls) = 0;

    virtual base::WindowBounds bounds() = 0;
    virtual void setBounds(const base::WindowBounds& bounds) = 0;

    // Panel3 shown or hidden, and the caption of ModeOpenBitBtn.
    virtual void setOptionsPanel(bool visible, const std::string& buttonCaption) = 0;
    virtual void setGroupEnabled(ControlGroup group, bool enabled) = 0;
    virtual void setCommandEnabled(MainCommand command, bool enabled) = 0;

    // Ploter1Btn .. Ploter4Btn (index 0..3): caption and visibility.
    virtual void setPlotButton(int index, const std::string& caption, bool visible) = 0;
    // BtnSetComboBox: the entries in this order and the selected one (-1: none).
    virtual void setButtonSets(const std::vector<std::string>& names, int selected) = 0;
    // LayoutSizeComboBox: the entries in this order and the selected one (-1: none).
    virtual void setLayoutPapers(const std::vector<std::string>& names, int selected) = 0;
    // dwgNoLabel.
    virtual void setDrawingCount(int count) = 0;
    // FolderFixSpeedButton's hint: the fixed extraction folder.
    virtual void setFolderFixHint(const std::string& folder) = 0;
};

// The shell's part in the drawing tree.
class ShellPort {
public:
    virtual ~ShellPort() = default;
    // The target of a shortcut file (in its short 8.3 form on Windows), or an empty text when the
    // shortcut cannot be loaded or resolved.
    virtual std::string ResolveShortcut(const std::string& shortcutPath) = 0;
    // Adds the small icon of the path's file type (the file need not exist) to ImageList1 and returns
    // its picture index.  The logic caches the indexes of ".dwg" and ".dxf".
    virtual int AddFileIcon(const std::string& path) = 0;
};

// The archive hook of a drop: an ".lzh" or ".zip" path (in any case) found while a drop is expanded
// goes to ExtractArchive, and the drawing list passes every path through MapExtractedPath when
// "印刷ﾃﾞﾊﾞｲｽを保存" is checked.
class ArchiveExtractor {
public:
    virtual ~ArchiveExtractor() = default;
    // The extraction folder that then takes part in the drop like a dropped folder, or nothing when
    // the archive contributes nothing (the user declined to choose a kept folder: "CANCEL").  An
    // error (base::Error) abandons the rest of the drop; it reaches the user through the handler's
    // error message.
    virtual std::optional<std::string> ExtractArchive(const std::string& archivePath,
                                                      const store::MainControls& controls) = 0;
    // The same file in its kept folder, or the path unchanged.
    virtual std::string MapExtractedPath(const std::string& path) = 0;
};

// The two folder choice dialogs, each modal over `owner`.
class FolderDialogs {
public:
    virtual ~FolderDialogs() = default;
    // TGetDirDlg: the folder shown at OK; on Cancel the initial folder exactly as passed.
    virtual std::string ChooseFolder(desk::Hwnd owner, const std::string& caption,
                                     const std::string& initialFolder) = 0;
    // The shell's folder browser rooted at `rootDisplayName` (the desktop when it cannot be parsed),
    // preselecting `folder`.  `folder` is emptied first when it is not an existing folder; true with
    // the chosen folder in `folder`, false when cancelled.
    virtual bool BrowseForFolder(desk::Hwnd owner, const std::string& title,
                                 const std::string& rootDisplayName, std::string& folder) = 0;
};

// The standard file dialogs of the drawing list file ("一覧 (*.txt)"), each modal over `owner`.
class ListFileDialogs {
public:
    virtual ~ListFileDialogs() = default;
    // The Save dialog, which asks before it replaces a file: the file chosen, or nothing when cancelled.
    virtual std::optional<std::filesystem::path> AskListFileToSave(desk::Hwnd owner) = 0;
    // The Open dialog, for an existing file: the file chosen, or nothing when cancelled.
    virtual std::optional<std::filesystem::path> AskListFileToLoad(desk::Hwnd owner) = 0;
};

}  // namespace mainwin
