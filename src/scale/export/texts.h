// The texts the export of the scale table shows.
#pragma once

namespace scale {

inline constexpr const char* kMessageCaption = "Dravex メッセージ";
// The blank at the end is part of the message as users know it.
inline constexpr const char* kExcelCannotStart = "Excelを起動することができません。 ";
inline constexpr const char* kExcelProgId = "Excel.Application";
// An automation call that Excel did not answer within its bound (kExcelAnswerBoundMs).
inline constexpr const char* kExcelNotAnswering =
    "Excelが応答しません。転送を中止しました。\n\n"
    "Excelにダイアログが出ていないか、セルを編集中でないかを確かめて下さい。"
    "Excelが動かないままのときは、Excelを終了して (終了できないときはタスク マネージャーで) "
    "もう一度「Excel転送」を押して下さい。";

// The table's context menu.
inline constexpr const char* kCopyMenu = "コピー";
inline constexpr const char* kSaveCsvMenu = "CSV保存...";
inline constexpr const char* kSaveCsvTitle = "CSV保存";
inline constexpr const char* kCsvDefaultName = "尺度チェック.csv";
inline constexpr const char* kCsvFilterName = "CSV ファイル (*.csv)";
inline constexpr const char* kAllFilesFilterName = "すべてのファイル (*.*)";
inline constexpr const char* kClipboardBusy =
    "クリップボードを開けません。しばらくしてからやり直して下さい。";

}  // namespace scale
