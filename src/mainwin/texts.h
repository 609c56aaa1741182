// The texts of the main window: its captions, the messages of the plot buttons and of the drawing
// tree (byte for byte, trailing blanks included), and the names of its files and settings.
#pragma once

namespace mainwin {

// --- files in the program folder ----------------------------------------------------------------
inline constexpr const char* kTemporaryFolderName = "tmp";
inline constexpr const char* kHelpFolderName = "help";
inline constexpr const char* kHelpFileName = "Dravexhelp.html";
inline constexpr const char* kShellVerbOpen = "open";

// --- the window ---------------------------------------------------------------------------------
inline constexpr const char* kApplicationTitle = "Dravex";
inline constexpr const char* kMainCaption = "Dravex 2.31";
// Options panel button: hides the panel when it is shown, and the other way round.
inline constexpr const char* kModeCloseCaption = "閉じる";
inline constexpr const char* kModeOpenCaption = "開く";
// Height of the options panel (Panel3): the window grows or shrinks by it.
inline constexpr int kOptionsPanelHeight = 293;

// Version information (TAboutBox).
inline constexpr const char* kAboutCaption = "Dravex バージョン情報";
inline constexpr const char* kAboutProduct = "Dravex";
inline constexpr const char* kAboutVersionLabel = "Version";
inline constexpr const char* kAboutVersion = "2.31";

// --- messages -----------------------------------------------------------------------------------
inline constexpr const char* kMessageCaption = "Dravex メッセージ";
// The caption of the drop refusal and of the companion's "failure" (M10).
inline constexpr const char* kNostrelCaption = "Nostrelメッセージ";

// A drop without any drawing of a chosen kind.
inline constexpr const char* kNoDrawingDroppedText = "データがDropされていません。";

// The checks of a plot or scale check press.
inline constexpr const char* kM1NoDrawingsText = "印刷するファイルを指定してください   ";
inline constexpr const char* kM2PaperSizeUnsetText =
    "このボタンの用紙サイズが設定されていません。\r\n尺度計算のために設定して下さい。 ";
inline constexpr const char* kM3BasePaperUnsetText = "レイアウトのベース用紙サイズを設定して下さい。";
inline constexpr const char* kM4ModifySaveQuestion = "本当に印刷デバイスを保存しますか？";
inline constexpr const char* kM5CloseAcadText = "起動中のAuto CADを終了させてください。";
inline constexpr const char* kM6PlotCancelledText = "印刷を中止します。";
inline constexpr const char* kM7NotRecognisedText = "DravexにてAutoCADが認識できません。\r印刷を終了します。";
inline constexpr const char* kM8NoDrawingsText = "ファイルを指定してください   ";
inline constexpr const char* kM9ScaleCheckCancelledText = "尺度チェックを中止します。";
// M10 is the companions' kNotConvertedText with kNostrelCaption (companions/reply_handler.h).

// Closing the main window while a plot run lasts would free the objects the run works with.
inline constexpr const char* kCloseDuringRunText =
    "印刷中は終了できません。\r\n印刷が終わるか中止してから終了してください。";

// A program folder that cannot be written, at start: the folder follows, then the rest.
// Set files copied into BottonSets by hand whose names a set cannot have (the current set's name
// would not come back from dravex20.ini as written): this, then one file name a line, then the end.
inline constexpr const char* kUnusableSetsStart =
    "BottonSets フォルダの次のファイルは、名前のためボタンセットとして使えません。\r\n\r\n";
inline constexpr const char* kUnusableSetsEnd =
    "\r\nファイル名を変えてから Dravex を起動し直して下さい（先頭の空白、引用符、"
    "Shift-JIS にない文字、末尾の空白やピリオドは使えません）。";
inline constexpr const char* kProgramFolderReadOnlyStart = "Dravex のフォルダに書き込めません。\r\n\r\n";
inline constexpr const char* kProgramFolderReadOnlyEnd =
    "\r\n\r\nこのままでは設定が保存されません。\r\n"
    "Dravex を終了し、フォルダごと書き込みの\r\nできる場所（例: "
    "C:\\Dravex）に移してから\r\n起動してください。\r\n"
    "（Readme.txt の「インストール」参照）";

// --- the drawing list file ------------------------------------------------------------------------
// The file dialogs: their titles, the filter's name (its pattern is "*.txt") and the name offered.
inline constexpr const char* kListSaveTitle = "一覧を保存";
inline constexpr const char* kListLoadTitle = "一覧を読み込む";
inline constexpr const char* kListFilterName = "一覧 (*.txt)";
inline constexpr const char* kAllFilesFilterName = "すべてのファイル (*.*)";
inline constexpr const char* kListDefaultName = "図面一覧.txt";
inline constexpr const char* kListNothingToSaveText = "一覧に保存する図面がありません。";
inline constexpr const char* kListFileEmptyText = "この一覧には図面がありません。";
// Lines naming no file or folder any more: start, their number, middle, one line each, and past the
// shown ones "… ほか n 件".
inline constexpr const char* kListMissingStart = "一覧のうち次の ";
inline constexpr const char* kListMissingMiddle = " 件は見つからないため、読み込みませんでした。\r\n\r\n";
inline constexpr int kListMissingShown = 20;
inline constexpr const char* kListMoreStart = "… ほか ";
inline constexpr const char* kListMoreEnd = " 件";
// Saved drawings that live only in the temporary folder (unpacked without a kept copy): this, then one
// file a line (as above), then the end.
inline constexpr const char* kListTemporaryStart =
    "一覧を保存しました。\r\nただし次の図面は書庫から一時フォルダに解凍したもので、"
    "Dravex を次に起動すると消えます。\r\n\r\n";
inline constexpr const char* kListTemporaryEnd =
    "\r\n\r\n残しておくには「解凍後ﾌｧｲﾙ保存」にチェックを入れて書庫を入れ直し、一覧を保存し直してください。";

// --- the run's records --------------------------------------------------------------------------
// The folder of the records could not be made, or the shell did not open it: the folder follows.
inline constexpr const char* kRecordFolderCannotCreate = "印刷の記録のフォルダを作れません。\r\n\r\n";
inline constexpr const char* kRecordFolderCannotOpen = "印刷の記録のフォルダを開けません。\r\n\r\n";

// --- archives -----------------------------------------------------------------------------------
// Root of the folder browser and the default fixed extraction folder (names no folder).
inline constexpr const char* kMyComputer = "ﾏｲ ｺﾝﾋﾟｭｰﾀ";
inline constexpr const char* kFixedFolderBrowseTitle = "固定解凍先のフォルダ";
inline constexpr const char* kKeptFolderBrowseTitle = "解凍先のフォルダ : ";
// "解凍ﾌｫﾙﾀﾞ固定" with no fixed folder chosen: the archive's file name follows.
inline constexpr const char* kKeptCopySkippedText =
    "固定解凍先のフォルダが選ばれていないため、次の書庫は解凍後のファイルを保存しません。\n";
// Before what went wrong only in the kept copy: the kept folder follows.
inline constexpr const char* kKeptCopyProblemsText = "保存先への解凍 : ";

// The question at the start when the newest run broke off: its start (yyyy/mm/dd hh:mm), the
// drawings of its list and those plotted, then the ones left that still exist, and those that do not.
inline constexpr const char* kResumeStart = "前回の印刷は途中で終わりました（";
inline constexpr const char* kResumeDrawingsOf = " 図面中 ";
inline constexpr const char* kResumePlotted = " 図面を印刷）。残りの ";
inline constexpr const char* kResumeEnd = " 図面を一覧に戻しますか？";
inline constexpr const char* kResumeGoneStart = "\r\n（見つからない ";
inline constexpr const char* kResumeGoneEnd = " 図面は除きます）";
// Added to the name of the drawing the run broke on, in the drawing tree.
inline constexpr const char* kResumeInHandMark = "  ← 前回ここで中断";

}  // namespace mainwin
