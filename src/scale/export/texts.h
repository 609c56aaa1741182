// The texts the export of the scale table shows.
#pragma once

namespace scale {

inline constexpr const char* kMessageCaption = "Dravex メッセージ";
// The blank at the end is part of the message as users know it.
inline constexpr const char* kExcelCannotStart = "Excelを起動することができません。 ";
inline constexpr const char* kExcelProgId = "Excel.Application";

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
