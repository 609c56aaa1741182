// The windows that both acadsim shells build around the engine (acadsim.exe with real windows, the
// FakeDesktop adapter with simulated ones), so that a test sees the same classes, ids and
// relations in both.  Header only and portable: the Win32 shell includes it too.
//
//   main window        top-level, class kMainClass, title Engine::mainWindowTitle()
//     command pane     child, class kPaneClass
//       command line   "Edit", single-line, text Engine::commandLine()          (first child)
//       history box    "Edit", multi-line, read-only, Engine::historyBoxText()  (second child)
//   text window        top-level, class kTextWindowClass, title Engine::textWindowTitle(), hidden
//     history          "Edit", multi-line, read-only, Engine::historyText()
//   dialogs            "#32770": the quit question and the FILEDIA notice owned by the main window;
//                      the Save dialog top-level without owner; its overwrite question owned by the
//                      Save dialog.  A "Static" with the message, the file-name "Edit" (plain, or
//                      inside a "ComboBox"), and one "Button" per engine button, in engine order.
#pragma once

#include <string_view>

namespace acadsim::shell {

inline constexpr const char* kMainClass = "AcadSimFrame";
inline constexpr const char* kPaneClass = "AcadSimCommandPane";
inline constexpr const char* kTextWindowClass = "AcadSimTextWindow";
inline constexpr const char* kDialogClass = "#32770";
inline constexpr const char* kEditClass = "Edit";
inline constexpr const char* kButtonClass = "Button";
inline constexpr const char* kStaticClass = "Static";
inline constexpr const char* kComboClass = "ComboBox";

// WM_COMMAND to the text window: its history goes to the clipboard.
inline constexpr unsigned kCopyHistoryCommand = 32781;

inline constexpr const char* kFontName = "ＭＳ Ｐゴシック";
inline constexpr int kFontPoints = 9;

// The label in front of the Save dialog's file-name field, as in the Windows file dialog.
inline constexpr const char* kFileNameLabel = "ファイル名(&N):";

// Control ids.
inline constexpr int kCommandLineId = 101;
inline constexpr int kHistoryBoxId = 102;
inline constexpr int kTextHistoryId = 201;
inline constexpr int kMessageId = 0xFFFF;  // static texts of dialogs
inline constexpr int kFileNameLabelId = 0x442;
inline constexpr int kFileNameEditId = 0x480;   // the plain field, as edt1 of the file dialog
inline constexpr int kFileNameComboId = 0x47C;  // the combo box, as cmb13
inline constexpr int kComboEditId = 1001;       // the edit inside a combo box

// Dialog buttons carry the ids a Windows dialog gives them (IDOK, IDCANCEL, IDYES, IDNO).
inline int buttonId(std::string_view caption, int index) {
    if (caption == "OK" || caption == "保存(&S)") return 1;
    if (caption == "キャンセル") return 2;
    if (caption == "はい(&Y)") return 6;
    if (caption == "いいえ(&N)") return 7;
    return 1100 + index;
}

}  // namespace acadsim::shell
