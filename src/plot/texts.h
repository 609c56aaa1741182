// The texts of the batch plot engine: profile keys and defaults, macro keywords, the words it looks
// for in AutoCAD's prompts (byte for byte), and the messages and window texts it shows.
#pragma once

#include "acad/texts.h"

namespace plot {

// --- button profile (keys of a "PloterNFleld" section of a button set) --------------------------
inline constexpr const char* kKeyUserName = "USERNAME";
inline constexpr const char* kKeyAvailable = "AVAILABLE";
inline constexpr const char* kKeyPrintDevice = "PrintDevice";
inline constexpr const char* kKeyPrintStyle = "PrintStyle";
inline constexpr const char* kKeyPaperName = "PaperName";
inline constexpr const char* kKeyFilePlot = "FILEPLOT";
inline constexpr const char* kKeyPageStop = "PAGESTOP";
inline constexpr const char* kKeyCenterPrint = "CENTERPRINT";
inline constexpr const char* kKeyPdfPrint = "PDFPRINT";
inline constexpr const char* kKeyPaperSize = "PAPERSIZE";
inline constexpr const char* kKeyPaperDirection = "PAPERDIRECTION";
inline constexpr const char* kKeyOffsetX = "OffsetX";
inline constexpr const char* kKeyOffsetY = "OffsetY";

inline constexpr const char* kDefaultUserName = "PloterName";
// Device, plot style or paper name not chosen: each drawing keeps its own.
inline constexpr const char* kNone = "None";
inline constexpr const char* kDefaultOffset = "0";

// --- macro keywords (a whole macro line, compared exactly) ---------------------------------------
inline constexpr const char* kKwPrintDevice = "#PRINTDEVICE";
inline constexpr const char* kKwPrintStyle = "#PRINTSTYLE";
inline constexpr const char* kKwPaperName = "#PAPERNAME";
inline constexpr const char* kKwPaperDirection = "#PAPERDIRECTION";
inline constexpr const char* kKwScale = "#SCALE";
inline constexpr const char* kKwLayoutScale = "#LAYOUTSCALE";
inline constexpr const char* kKwOutputLayout = "#OUTPUTLAYOUT";
inline constexpr const char* kKwEnter = "#ENTER";
inline constexpr const char* kKwEsc = "#ESC";
inline constexpr const char* kKwScope = "#SCOPE";
inline constexpr const char* kKwModifySave = "#MODIFYSAVE";
inline constexpr const char* kKwFilePlot = "#FILEPLOT";
inline constexpr const char* kKwOffset = "#OFFSET";
inline constexpr const char* kKwLayoutOffset = "#LAYOUTOFFSET";
inline constexpr const char* kKwLayoutScope = "#LAYOUTSCOPE";
inline constexpr const char* kKwSaveFile = "#SAVEFILE";

// --- words in AutoCAD's prompts ------------------------------------------------------------------
// A blank answer that AutoCAD did not take repeats these prompts: device, plot style, paper.
inline constexpr const char* kDevicePromptWord = "出力";
inline constexpr const char* kStylePromptWord = "なし";
inline constexpr const char* kPaperPromptWord = "一覧";
// The plot file exists: overwrite.
inline constexpr const char* kFileExistsWord = "存在";
// Window corners of a plot area.
inline constexpr const char* kWindowWord = "窓";
// The plot-area default when the layout itself is offered.
inline constexpr const char* kLayoutWordHalf = "ﾚｲｱｳﾄ";
inline constexpr const char* kLayoutWordFull = "レイアウト";
// A layout's scale default that means fitted.
inline constexpr const char* kFitWord = "fit";
inline constexpr const char* kFitKatakana = "ト";
// The layout listing of -Layout ?.
inline constexpr const char* kListingNameWord = "名";
inline constexpr const char* kBlockNameHalf = "ﾌﾞﾛｯｸ名:";
inline constexpr const char* kBlockNameFull = "ブロック名:";
// Characters cut from the front of a listing line ("レイアウト名:"), and from the end with the block
// name word ("ﾌﾞﾛｯｸ名" and "ブロック名" without the colon).
inline constexpr int kListingLeadChars = 7;
inline constexpr int kBlockWordHalfChars = 6;
inline constexpr int kBlockWordFullChars = 5;
// A saved drawing's name prompt.
inline constexpr const char* kDrawingExtension = ".dwg";

// --- the answers of the plot command's scale prompts ---------------------------------------------
inline constexpr const char* kAnswerFit = "F";
inline constexpr const char* kScalePrefix = "1=";
inline constexpr const char* kLayoutScalePrefix = "1:";

// Drawing limits that AutoCAD gives a new drawing: limits never set.
inline constexpr double kUnsetLimitsMaxX = 12;
inline constexpr double kUnsetLimitsMaxY = 9;
// Diagonals of A0 to A4 in millimetres.
inline constexpr double kASizeDiagonals[] = {1456.366025, 1029.619833, 727.4860823, 514.4015941, 363.7430412};

// --- commands the run types ----------------------------------------------------------------------
inline constexpr const char* kLayoutCommand = "-Layout\n";
inline constexpr const char* kLayoutSet = "S\n";
inline constexpr const char* kLayoutList = "?\n";
inline constexpr const char* kSaveCommand = "save\n";
inline constexpr const char* kDynMode = "DYNMODE";
inline constexpr const char* kPsltscale = "PSLTSCALE";
inline constexpr const char* kLimMin = "LIMMIN";
inline constexpr const char* kLimMax = "LIMMAX";
inline constexpr const char* kDimScale = "dimscale";

// --- pauses (milliseconds) -----------------------------------------------------------------------
inline constexpr int kRunStartPauseMs = 500;
inline constexpr int kClipboardPauseMs = 100;
// How long the layout listing may take to show in the history after "-Layout ?".
inline constexpr int kLayoutListWaitMs = 10000;
// The longest wait for AutoCAD's prompt at the end of a run, before its settings are typed anyway.
inline constexpr int kEndWaitMs = acad::kRunEndWaitMs;
// After an answer that AutoCAD shows the same question for: how long it is given to move on before
// the answer counts as refused.
inline constexpr int kAnswerTakenWaitMs = 500;

// --- messages ------------------------------------------------------------------------------------
inline constexpr const char* kMessageCaption = "Dravex メッセージ";
inline constexpr const char* kNextSheetText = "   次のデータを印刷しますか？      ";
inline constexpr const char* kRunFinishedText = "   印刷が終わりました      ";
inline constexpr const char* kRunStoppedText = "   印刷を中止しました      ";
// Stopped while AutoCAD did not answer: the ESC and AutoCAD's settings wait for AutoCAD.
inline constexpr const char* kRunStoppedNoAnswerText =
    "   印刷を中止しました      \r\n"
    "AutoCADが応答しないため、ESC と元の設定（FILEDIA など）は、AutoCADが応答を返したときに送られます。"
    "AutoCADにメッセージや入力待ちの画面が出ていないか確かめてください。";
inline constexpr const char* kDeviceMissingText =
    "図面に設定されている印刷デバイスが見つかりません。\r\nこの図面の印刷はキャンセルされます。";
inline constexpr const char* kStyleMissingText =
    "図面に設定されている印刷スタイルが見つかりません。\r\nこの図面の印刷はキャンセルされます。";
inline constexpr const char* kPaperMissingText =
    "図面に設定されている用紙が見つかりません。\r\nこの図面の印刷はキャンセルされます。";
// A value AutoCAD gave that is not a number: file name, then kUnreadableMiddle, the value's name,
// kUnreadableValue, the text, kUnreadableEnd.
inline constexpr const char* kUnreadableMiddle = " の ";
inline constexpr const char* kUnreadableValue = " を数値として読み取れません（";
inline constexpr const char* kUnreadableEnd = "）。\r\nこの図面の印刷はキャンセルされます。";
inline constexpr const char* kLayoutScaleName = "レイアウトの印刷尺度";
// Errors that stop a run before anything is sent to AutoCAD.
inline constexpr const char* kDivisionByZeroText = "0 による浮動小数点数除算";
inline constexpr const char* kDimMagZeroText = "DIMSCALE 倍率に 0 は指定できません。";
inline constexpr const char* kPaperSizeUnsetText =
    "このボタンの用紙サイズが設定されていません。\r\n尺度計算のために設定して下さい。 ";
inline constexpr const char* kRunInProgressText = "印刷中のため、新しい印刷は開始できません。";
// AutoCAD's windows vanished during a run.
inline constexpr const char* kAcadGoneText = "AutoCADが終了したため、印刷を中止しました。";

// Why a drawing or sheet did not come out (the result window), in the words of the messages.
inline constexpr const char* kReasonCannotOpen = "開くことができません";
inline constexpr const char* kReasonDeviceMissing = "図面に設定されている印刷デバイスが見つかりません";
inline constexpr const char* kReasonStyleMissing = "図面に設定されている印刷スタイルが見つかりません";
inline constexpr const char* kReasonPaperMissing = "図面に設定されている用紙が見つかりません";
inline constexpr const char* kReasonScaleCancelled = "尺度の確認で「印刷中止」が選ばれました";
inline constexpr const char* kReasonNoLayouts = "印刷するレイアウトがありません";
inline constexpr const char* kReasonNoLayoutList = "レイアウトの一覧をAutoCADから読み取れませんでした";
// The file name, then this.
inline constexpr const char* kNoLayoutListEnd =
    " : レイアウトの一覧をAutoCADから読み取れませんでした。\r\n"
    "他のプログラムがクリップボードを使っていないか確かめて下さい。この図面は印刷しません。";
inline constexpr const char* kReasonStopped = "「印刷中止」で中止しました";
inline constexpr const char* kReasonNotReachedStopped = "印刷を中止したため、印刷されませんでした";
inline constexpr const char* kReasonAcadGone = "AutoCADが終了したため、印刷されませんでした";
inline constexpr const char* kReasonAcadNoAnswer = "AutoCADが応答しないため、印刷されませんでした";
inline constexpr const char* kReasonError = "エラーのため、印刷されませんでした";
// A line of the plot conversation that AutoCAD asked again for: the answer was refused.  The device,
// paper or style name, or the line, follows kReasonRefused*Start.
inline constexpr const char* kReasonRefusedDeviceStart = "出力デバイス ";
inline constexpr const char* kReasonRefusedPaperStart = "用紙 ";
inline constexpr const char* kReasonRefusedStyleStart = "印刷スタイル ";
inline constexpr const char* kReasonRefusedLineStart = "マクロの行 ";
inline constexpr const char* kReasonRefusedEnd = " をAutoCADが受け付けませんでした";
// The files KvSaveOK4 makes AutoCAD write for an output base path.
inline constexpr const char* kOutputExtensions[] = {".pdf", ".dwf"};
inline constexpr const char* kReasonPdfNotSaved = "PDF/DWFを保存できませんでした";
inline constexpr const char* kReasonPdfNotWritten = "PDF/DWFのファイルができていません";
inline constexpr const char* kReasonNoCompanion = "KvSaveOK4がないため、PDF/DWFを保存できませんでした";
inline constexpr const char* kReasonCompanionNoAnswer =
    "KvSaveOK4が応答しないため、PDF/DWFを保存できませんでした";
// A dialog of AutoCAD's own answered with Cancel while the drawing opened or plotted; its title follows.
inline constexpr const char* kReasonDialogCancelled = "AutoCADのダイアログをキャンセルしました: ";
// A step of the drawing did not come back to AutoCAD's command prompt within StepWait seconds; what
// held it follows.
inline constexpr const char* kReasonStepTimedOut = "AutoCADがコマンド待ちに戻りませんでした: ";
// Left alone, AutoCAD ended or stopped answering with this drawing in hand and was started again; the
// drawing is not tried again.  For a hung AutoCAD, what held it follows when it is known.
inline constexpr const char* kReasonAcadEndedHere = "この図面を処理中にAutoCADが終了しました";
inline constexpr const char* kReasonAcadHungHere = "この図面を処理中にAutoCADが応答しなくなりました";
inline constexpr const char* kReasonHeldBy = ": ";
// Left alone, AutoCAD was started again RestartLimit times already (the count follows the start).
inline constexpr const char* kReasonRestartLimitStart = "AutoCADの再起動が上限（";
inline constexpr const char* kReasonRestartLimitEnd = " 回）に達したため、印刷されませんでした";
// Left alone, AutoCAD could not be ended or started again.
inline constexpr const char* kReasonRestartFailed = "AutoCADを起動し直せなかったため、印刷されませんでした";
inline constexpr const char* kAcadNotRestartedText = "AutoCADを起動し直せなかったため、印刷を中止しました。";
// What the progress window shows while AutoCAD is started again.
inline constexpr const char* kRestartingNote = "AutoCADを起動し直しています";
// Added to the closing message when no AutoCAD was left to take its settings back.
inline constexpr const char* kDialogsOwedText =
    "\r\nAutoCADの設定（FILEDIA、CMDDIA、PROXYNOTICE など）は、次にAutoCADにつないだときに元に戻します。";
// Notes of sheets plotted with an answer the run decided itself (エラーで止めずに続ける).
// The font question of a text style answered with AutoCAD's default: style, then font.
inline constexpr const char* kNoteFontStart = "文字スタイル ";
inline constexpr const char* kNoteFontMiddle = " のフォント ";
inline constexpr const char* kNoteFontEnd = " がないため、AutoCADの既定のフォントで印刷しました";
inline constexpr const char* kNoteLimitsUnset = "図面範囲が設定されていないため、自動尺度で印刷しました";
inline constexpr const char* kNoteScaleDoubtfulStart = "尺度 ";
inline constexpr const char* kNoteScaleDoubtfulEnd = " は疑わしい尺度ですが、そのまま印刷しました";

// --- the run's record (run_record.h) -------------------------------------------------------------
// The folder beside the main settings file.
inline constexpr const char* kRecordFolderName = "log";
inline constexpr const char* kRecordExtension = ".csv";
inline constexpr const char* kRecordHeader[] = {
    "時刻", "図面", "フォルダ", "レイアウト", "ボタン", "デバイス", "用紙", "尺度", "結果", "理由", "枚目"};
// The result column: a drawing of the list, written at the start.
inline constexpr const char* kRecordPlanned = "予定";
// A sheet, or a drawing that never got as far as a sheet.
inline constexpr const char* kRecordPlotted = "印刷";
inline constexpr const char* kRecordMissed = "未印刷";
inline constexpr const char* kRecordNoted = "注意付きで印刷";
// How the run ended (the last line).
inline constexpr const char* kRecordFinished = "終了";
inline constexpr const char* kRecordStopped = "中止";
inline constexpr const char* kRecordAcadEnded = "AutoCAD終了";
inline constexpr const char* kRecordAcadHung = "AutoCAD応答なし";
inline constexpr const char* kRecordError = "エラー";
// The layout column of a drawing plotted in the layout it showed (print mode "model or current layout").
inline constexpr const char* kRecordCurrentLayout = "（現在のレイアウト）";
// Written at the next start under a run that broke off (the program or the PC ended in its middle).
inline constexpr const char* kRecordBroken = "中断";
// The counts of the last line: "5 図面中 4 図面を印刷、印刷 7 枚（うち注意付き 1 枚）、未印刷 2 枚".
inline constexpr const char* kCountsDrawings = " 図面中 ";
inline constexpr const char* kCountsDrawingsPlotted = " 図面を印刷、印刷 ";
inline constexpr const char* kCountsSheetsPlotted = " 枚（うち注意付き ";
inline constexpr const char* kCountsSheetsNoted = " 枚）、未印刷 ";
inline constexpr const char* kCountsSheetsMissed = " 枚";
// A record that cannot be written: this, then "<file> に書き込めません".
inline constexpr const char* kRecordCannotWriteStart = "印刷の記録 ";

// --- windows -------------------------------------------------------------------------------------
inline constexpr const char* kWindowCaption = "Dravexメッセージ";

// TDwgAreaUndefinedDlg
inline constexpr const char* kAreaUndefinedLabel1 = "この図面は、図面範囲が設定されていないため";
inline constexpr const char* kAreaUndefinedLabel2 = "尺度合わせ印刷はできません。";
// TScaleUnCorrectDlg
inline constexpr const char* kScaleUncorrectLabel1 = "この図面の尺度合わせ印刷時の尺度は";
inline constexpr const char* kScaleUncorrectLabel2 = "となり、正確な図面範囲が設定されていない可能性が";
inline constexpr const char* kScaleUncorrectLabel3 = "あります。     どの方法で印刷しますか。？";
inline constexpr const char* kAnotherCheckBox = "他の図面も同じとする。";
// Buttons of both dialogs.
inline constexpr const char* kFreeScaleBtn = "自動尺度印刷";
inline constexpr const char* kScaleBtn = "尺度合わせ印刷";
inline constexpr const char* kPrintCancelBtn = "印刷中止";

// TPlotteingForm
inline constexpr const char* kPlottingLabel = "ただいま印刷中！！";
inline constexpr const char* kStopBitBtn = "印刷中止";
inline constexpr const char* kPlottingWindowSection = "PlottingWindow";
// The drawings that did not come out so far.
inline constexpr const char* kMissedCountLabel = "印刷できなかった図面: ";

}  // namespace plot
