// The texts of the scale check: macro keywords, the words it looks for in AutoCAD's answers, the
// table's headers and markers, the settings keys of the scale check window, and its messages.
#pragma once

namespace scale {

// --- macro keywords (a whole macro line, compared exactly) ---------------------------------------
inline constexpr const char* kKwScaleCheck = "#SCALECHECK";
inline constexpr const char* kKwPutLimMin = "#PUTLIMMIN";
inline constexpr const char* kKwPutLimMax = "#PUTLIMMAX";
inline constexpr const char* kKwSave = "save";
inline constexpr const char* kKwEnter = "#ENTER";
inline constexpr const char* kKwEsc = "#ESC";

// --- what AutoCAD is asked and what is looked for in its answers -----------------------------------
inline constexpr const char* kDimScale = "DIMSCALE";
inline constexpr const char* kLimMin = "LIMMIN";
inline constexpr const char* kLimMax = "LIMMAX";
inline constexpr const char* kSaveCommand = "save\n";
// The end of the drawing name prompt that a save asks and answers itself: the default, a drawing.
inline constexpr const char* kSaveNamePromptEnd = ".dwg>";

// Limits AutoCAD gives a drawing whose limits were never set.
inline constexpr double kUnsetLimMaxX = 12;
inline constexpr double kUnsetLimMaxY = 9;

// --- the table -----------------------------------------------------------------------------------
inline constexpr int kColumns = 9;
inline constexpr const char* kHeaders[kColumns] = {"図面名", "A0",       "A1",     "A2",    "A3",
                                                   "A4",     "DIMSCALE", "LIMMIN", "LIMMAX"};
inline constexpr int kColumnWidths[kColumns] = {120, 50, 50, 50, 50, 50, 60, 100, 100};
// Diagonals of the A0..A4 sheets in millimetres.
inline constexpr double kADiagonals[5] = {1456.366025, 1029.619833, 727.4860823, 514.4015941, 363.7430412};

// Markers spread over the A0, A1 and A2 columns.
inline constexpr const char* kLayoutMarker[3] = {"レイアウ", "トが印刷", "されます"};
// A drawing whose limits were not set because it opened in a layout.
inline constexpr const char* kLayoutNotSetMarker[3] = {"レイアウ", "トのため", "未設定"};
inline constexpr const char* kUnsetMarker[3] = {"図面範囲", "設定され", "ず"};
// A drawing AutoCAD could not open.
inline constexpr const char* kNotOpenedMarker[3] = {"図面を開", "けません", "でした"};
// A value that could not be read (LIMMIN as another unit format shows it, or no answer): the
// variable's name, then these two parts.
inline constexpr const char* kUnreadableMarker[2] = {"を読めま", "せん"};

// --- the scale check window ----------------------------------------------------------------------
inline constexpr const char* kWindowSection = "ScaleCheckWindow";
inline constexpr const char* kKeyPaperSize = "PaperSize";
inline constexpr const char* kKeyMinX = "MIN_X";
inline constexpr const char* kKeyMinY = "MIN_Y";
inline constexpr const char* kKeyNumerator = "Numerator";
inline constexpr const char* kKeyDenominator = "Denominator";
inline constexpr const char* kKeyPaperDirection = "PaperDirection";
inline constexpr int kDesignedWidth = 592;
inline constexpr int kDesignedHeight = 403;
// The wait after "閉じる" has quit AutoCAD.
inline constexpr int kQuitWaitMs = 1500;
// How long a limits setting that ended early waits for the command prompt to give AutoCAD its
// dialog values back.
inline constexpr int kGiveBackWaitMs = 30000;

// --- messages --------------------------------------------------------------------------------------
inline constexpr const char* kMessageCaption = "Dravex メッセージ";
inline constexpr const char* kAcadClosedText =
    "Auto CADが閉じられています。このｳｲﾝﾄﾞｳを閉じて[？尺度]からやり直して下さい。";
inline constexpr const char* kAcadGoneText = "AutoCADが終了したため、尺度チェックを中止しました。";
// Stopped while AutoCAD did not answer: the ESC and AutoCAD's settings wait for AutoCAD.
inline constexpr const char* kStoppedNoAnswerText =
    "処理を中止しました。\r\n"
    "AutoCADが応答しないため、ESC と元の設定（FILEDIA など）は、AutoCADが応答を返したときに送られます。"
    "AutoCADにメッセージや入力待ちの画面が出ていないか確かめてください。";
// The limits setting stopped by the user, or ended by AutoCAD's end.
inline constexpr const char* kLimitsStoppedText = "図面範囲の設定を中止しました。";
inline constexpr const char* kLimitsAcadGoneText = "AutoCADが終了したため、図面範囲の設定を中止しました。";
// After a stop, the longest wait for AutoCAD's prompt before its settings are typed anyway.
inline constexpr int kStopEndWaitMs = 30000;
// A limits text that is no point: the drawing's file name, then kUnreadableMiddle, the variable,
// kUnreadableValue, the text, kUnreadableEnd.
inline constexpr const char* kUnreadableMiddle = " の ";
inline constexpr const char* kUnreadableValue = " を数値として読み取れません（";
inline constexpr const char* kUnreadableEnd = "）。\r\nこの図面の尺度は読み取りません。";
// AutoCAD did not answer for the variable: the file name, kUnreadableMiddle, the variable, then this.
inline constexpr const char* kNoAnswerEnd =
    " をAutoCADから読み取れませんでした（応答がありません）。\r\nこの図面の尺度は読み取りません。";
// The drawing limits could not be written: the drawing's file name, then this.
inline constexpr const char* kCannotOpenForLimitsEnd =
    " は、開くことができません。\r\n図面範囲は設定されません。";
// The limits panel before anything is sent.
inline constexpr const char* kNoPaperSizeText = "用紙サイズを選択して下さい。";
inline constexpr const char* kScaleNotPositiveText = "尺度の分子と分母には 0 より大きい数を指定して下さい。";
inline constexpr const char* kBadPaperSizeStart = "用紙サイズ '";
inline constexpr const char* kBadPaperSizeEnd = "' は「縦x横」の形ではありません。";
inline constexpr const char* kNoPaperAreaEnd = "' には大きさがありません。用紙定義を確かめて下さい。";
// After a limits setting, what AutoCAD holds: the drawing's file name, then one of these.
inline constexpr const char* kLimitsDifferStart =
    " : AutoCADの図面範囲が、設定した値と違います。\r\n設定した値 : ";
inline constexpr const char* kLimitsDifferHeld = "\r\nAutoCADの値 : ";
inline constexpr const char* kLimitsDifferEnd =
    "\r\n図面範囲設定のマクロと、AutoCADのコマンド履歴を確かめて下さい。";
inline constexpr const char* kLimitsInLayoutEnd =
    " : 図面がレイアウトで開いたため、モデル空間の図面範囲を設定できませんでした。";
inline constexpr const char* kLimitsNoAnswerEnd =
    " : 設定した後の図面範囲をAutoCADから読み取れませんでした。\r\nAutoCADの状態を確かめて下さい。";
inline constexpr const char* kLimitsSaveFailedEnd =
    " : 図面範囲はAutoCADに設定されましたが、保存が確かめられませんでした（読み込み専用の図面、"
    "保存の問い合わせやエラーなど）。\r\nAutoCADのコマンド履歴と図面ファイルを確かめて下さい。";
inline constexpr const char* kLimitsLayoutSkippedEnd =
    " : 図面がレイアウトで開いたため、図面範囲を設定しませんでした。\r\n図面は変更も保存もしていません。";
inline constexpr const char* kLimitsSpaceUnknownEnd =
    " : 図面がモデル空間で開いたかをAutoCADから読み取れなかったため、図面範囲を設定しませんでした。\r\n"
    "図面は変更も保存もしていません。";
// "設定" on a row that names no drawing (nothing was read for it).
inline constexpr const char* kNoDrawingInRowText =
    "この行には図面名がありません。図面範囲を設定する図面の行を選んで下さい。";
inline constexpr const char* kLimitsNotSavedEnd =
    " : 図面範囲設定のマクロに save の行がないため、図面範囲はAutoCADに設定されましたが、"
    "図面には保存されていません。";

}  // namespace scale
