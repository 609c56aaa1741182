// The texts of AutoCAD control: what AutoCAD shows and this program recognises (byte for byte), the
// commands it types, and the messages it shows itself.
#pragma once

#include <cstddef>

namespace acad {

// --- AutoCAD's windows ------------------------------------------------------------------------
// Titles and texts are read into buffers of this many characters.
inline constexpr int kTitleBufferChars = 255;
// Time-out of the title reads before AutoCAD is started (a hung window is skipped).
inline constexpr int kTitleTimeoutMs = 1000;

// Text window: title begins with "Auto" and contains one of the two words.
inline constexpr const char* kTextWindowStart = "Auto";
inline constexpr const char* kTextWindowWordHalf = "ﾃｷｽﾄ";
inline constexpr const char* kTextWindowWordFull = "テキスト";
// Command line while AutoCAD starts: its text begins with one of these.
inline constexpr const char* kCommandLineStartHalf = "ｺﾏﾝﾄﾞ";
inline constexpr const char* kCommandLineStartFull = "コマンド:";
// Attaching by labels: only top-level windows whose title begins with this are searched.
inline constexpr const char* kMainWindowStart = "AutoCAD";
// The command prompt shows when the command line contains one of these.
inline constexpr const char* kCommandPromptHalf = "ｺﾏﾝﾄﾞ:";
inline constexpr const char* kCommandPromptFull = "コマンド:";

// Labels of AttachAcad, by the generation the user names in the re-acquire dialog.
inline constexpr const char* kCommandLabel2000 = "ｺﾏﾝﾄﾞ";
inline constexpr const char* kTextLabel2000 = "ﾃｷｽﾄ";
inline constexpr const char* kCommandLabel2004 = "コマンド";
inline constexpr const char* kTextLabel2004 = "テキスト";

// --- starting AutoCAD ---------------------------------------------------------------------------
// Opened with the shell when no AutoCAD program path is set.
inline constexpr const char* kStartDrawing = "Drawing1.dwg";
inline constexpr const char* kShellVerbOpen = "open";
// Outside program run before every start of AutoCAD; looked for with these extensions, in order.
inline constexpr const char* kStCelName = "KvStCel";
inline constexpr const char* kStCelExtensions[] = {".exe", ".com", ".bat", ".cmd"};
inline constexpr const char* kCommandInterpreter = "cmd.exe";
inline constexpr int kStCelWaitMs = 100;
inline constexpr int kStartPollMs = 100;

// --- the command line ---------------------------------------------------------------------------
inline constexpr const char* kEsc = "\x1b";
inline constexpr const char* kEnter = "\n";
inline constexpr const char* kYes = "y\n";
// A command string is at most this many CP932 bytes (the send buffer holds one more, the zero).
inline constexpr std::size_t kMaxCommandBytes = 255;
// dwData of the data-copy record that AutoCAD takes as typed input.
inline constexpr unsigned long kCopyDataTyped = 1;
// Menu command of the text window that puts its history on the clipboard.
inline constexpr unsigned kCopyHistoryCommand = 32781;
// The text window's time to put its history on the clipboard, looked at every kHistoryPollMs.
inline constexpr int kHistoryCopyPauseMs = 100;
inline constexpr int kHistoryPollMs = 10;
// A history copy that does not yet show the question taken is taken again after this long.
inline constexpr int kHistoryRecopyMs = 500;

inline constexpr int kSendPauseMs = 30;
inline constexpr int kPromptTestPauseMs = 50;
inline constexpr int kVariablePollMs = 10;
inline constexpr int kVariablePolls = 301;
// How long AskVariable waits for AutoCAD to take a variable's name.
inline constexpr int kVariableAnswerWaitMs = 10000;
inline constexpr int kAnswerNoPauseMs = 300;
inline constexpr int kQuitPauseMs = 300;
// After a stop, AutoCAD has this long to take the ESC before the work ends without it.
inline constexpr int kStopAnswerMs = 1000;
// A wait on AutoCAD this long looks whether AutoCAD shows a dialog of its own.
inline constexpr int kDialogLookAfterMs = 3000;

// Dialogs of AutoCAD answered with No, and the titles of the question AutoCAD asks on quitting.
inline constexpr const char* kButtonClass = "Button";
inline constexpr const char* kNoCaption = "NO";
inline constexpr const char* kNoCaptionJa = "いいえ(&N)";
inline constexpr const char* kQuitDialogLt = "AutoCAD LT";
inline constexpr const char* kQuitDialog = "AutoCAD";
// Captions of the buttons by which a dialog of AutoCAD's own is answered in a run left alone,
// compared without "&", a closing "(X)" and the letter case of ASCII: Cancel first, else No.
inline constexpr const char* kCancelCaptions[] = {"キャンセル", "ｷｬﾝｾﾙ", "Cancel"};
inline constexpr const char* kNoCaptions[] = {"いいえ", "ｲｲｴ", "No"};
// A dialog whose title holds one of these shows work under way (the plot's progress): its Cancel
// would end that work, so it is never answered.
inline constexpr const char* kProgressTitleWords[] = {"進行状況", "進捗", "Progress"};

// --- opening and saving drawings ----------------------------------------------------------------
inline constexpr const char* kTemporaryDrawing = "tmp.dwg";
inline constexpr const char* kOverwriteQuestionHalf = "上書きしますか? <N> ";
inline constexpr const char* kOverwriteQuestionFull = "置き換えますか? <N> ";
inline constexpr const char* kShapeWordHalf = "ｼｪｲﾌﾟ";
inline constexpr const char* kShapeWordFull = "シェイプ";
inline constexpr const char* kStyleWordHalf = "文字ｽﾀｲﾙ";
inline constexpr const char* kStyleWordFull = "文字スタイル";
// Follows the style's name in the font question.
inline constexpr const char* kFontQuestionMiddle = " のフォント";
inline constexpr const char* kOpenPromptWord = "開く図面";
inline constexpr const char* kDrawingExtension = ".dwg";

// --- messages -----------------------------------------------------------------------------------
inline constexpr const char* kMessageCaption = "Dravex メッセージ";
// Caption of the box that shows an unexpected error outside an event handler (the application title).
inline constexpr const char* kErrorCaption = "Dravex";
// Follows the drawing's file name.
inline constexpr const char* kCannotOpenDrawingEnd = " は、開くことができません。\r\nこの図面の印刷はキャンセルされます。";
// A command string longer than AutoCAD takes; %1 is its length in bytes, %2 its start.
inline constexpr const char* kCommandTooLongStart = "AutoCADに送るコマンドが長すぎます（";
inline constexpr const char* kCommandTooLongMiddle = " バイト。送れるのは 255 バイトまでです）。\r\n";
// The end of a long run: how long AutoCAD's command prompt is awaited after the ESC of a stop, and
// how long the run's last sends (the dialog variables back) may wait on it.
inline constexpr int kRunEndWaitMs = 30000;
// A wait on AutoCAD ended because the user stopped the work, or because AutoCAD's windows are gone.
inline constexpr const char* kWaitStoppedText = "処理を中止しました。";
inline constexpr const char* kAcadGoneText = "AutoCADが終了したため、処理を中止します。";
// A wait on AutoCAD ended because AutoCAD's windows stopped answering for longer than the answer bound.
inline constexpr const char* kAcadNoAnswerText =
    "AutoCADが応答しません。処理を中止しました。\r\n"
    "AutoCADにメッセージや入力待ちの画面が出ていないか確かめてください。応答が戻らないときは、"
    "AutoCADをタスク マネージャーで終了してから、もう一度実行してください。"
    "（大きな図面で時間がかかる場合は、設定ファイルの AcadAnswerWait で待ち時間を延ばせます。）";

// A wait on AutoCAD that a dialog of AutoCAD's own holds up; the dialog's title follows.
inline constexpr const char* kAcadDialogNoteStart = "AutoCADがダイアログを表示しています: ";
// A wait on AutoCAD that a question on its command line holds up; the prompt follows.
inline constexpr const char* kAcadQuestionNoteStart = "AutoCADが入力を待っています: ";
// A step of a run left alone that AutoCAD did not finish within its bound.
inline constexpr const char* kStepTimedOutText = "AutoCADが時間内にコマンド待ちに戻りませんでした。";

// --- the re-acquire dialog ----------------------------------------------------------------------

inline constexpr const char* kReacquireCaption = "AutoCAD再取得";
inline constexpr const char* kReacquireMemoLines[] = {
    "AutoCADの認識に失敗しました。", "AuotCADが起動中で",           "コマンドラインに「コマンド：」",
    "と表示している状態で",          "AutoCADのバージョンに合わせて", "下のボタンをクリックしてください。",
};
inline constexpr const char* kGetAcad2000Caption = "AutoCAD（LT)2000-2002";
inline constexpr const char* kGetAcad2004Caption = "AutoCAD（LT)2004-2006";
inline constexpr const char* kReacquireCancelCaption = "印刷中止";

// --- the progress window of the scale check and the paper acquisition ---------------------------
// Caption, the line that says what runs, and the section of the main settings file that keeps the
// window's place, per kind of run; the stop button's caption.
inline constexpr const char* kScaleCheckProgressCaption = "尺度チェック中";
inline constexpr const char* kScaleCheckProgressLabel = "ただいま尺度チェック中！！";
inline constexpr const char* kScaleCheckProgressSection = "ScaleCheckProgressWindow";
inline constexpr const char* kPaperProgressCaption = "用紙取得中";
inline constexpr const char* kPaperProgressLabel = "ただいま用紙取得中！！";
inline constexpr const char* kPaperProgressSection = "PaperProgressWindow";
inline constexpr const char* kLimitsProgressCaption = "図面範囲設定中";
inline constexpr const char* kLimitsProgressLabel = "ただいま図面範囲設定中！！";
inline constexpr const char* kLimitsProgressSection = "LimitsProgressWindow";
inline constexpr const char* kRunProgressStopCaption = "中止";

}  // namespace acad
