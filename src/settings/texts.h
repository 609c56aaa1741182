// The texts of the settings window and of the add/delete dialog.
#pragma once

namespace settings {

inline constexpr char kMessageCaption[] = "Dravex メッセージ";
inline constexpr char kSettingCaption[] = "Dravex 環境設定";
inline constexpr char kSaveLoadCaption[] = "印刷ボタンの追加と削除";

// The add/delete dialog.
inline constexpr char kNoSetNameText[] = "ボタンセット名を指定してください   ";
inline constexpr char kDuplicateSetText[] = "既に存在するボタンセット名では作成できません   ";
inline constexpr char kCurrentSetUndeletableText[] = "現在のボタンセットは削除できません。   ";
// Names that cannot be a file of the BottonSets folder.
inline constexpr char kSetNameBadCharText[] =
    "ボタンセット名に次の文字は使えません   \n\\ / : * ? \" < > | と制御文字";
inline constexpr char kSetNameReservedText[] =
    "ボタンセット名に CON, PRN, AUX, NUL, COM1～COM9, LPT1～LPT9 は使えません   ";
inline constexpr char kSetNameTemplateText[] = "ボタンセット名 base は雛形の名前なので使えません   ";
inline constexpr char kSetNameEndText[] = "ボタンセット名の最後に空白やピリオドは使えません   ";

// The settings window.
inline constexpr char kNone[] = "None";
inline constexpr char kAcadNotSetLabel[] = "指定なし";
inline constexpr char kAcadResetLabel[] = "再設定下さい";
inline constexpr char kOpenCaption[] = "開く";
inline constexpr char kCloseCaption[] = "閉じる";
inline constexpr char kPlottersFolder[] = "Plotters";
inline constexpr char kPlotStylesFolder[] = "Plot Styles";
inline constexpr char kPrinterDirCaption[] = "プリンタ環境設定検索パスの設定";
inline constexpr char kStyleDirCaption[] = "印刷スタイル検索パスの設定";
inline constexpr char kAcadExeFilter[] = "AutoCAD実行ﾌｧｲﾙ|*.exe";
inline constexpr char kShortcutExtension[] = ".lnk";
inline constexpr char kCommandWaitNegativeText[] = "コマンド待ち時間には 0 以上の整数を指定してください   ";
inline constexpr char kStartWaitNegativeText[] = "AutoCAD起動待ちには 0 以上の整数を指定してください   ";
inline constexpr char kLandscape[] = "横";
inline constexpr char kPortrait[] = "縦";

}  // namespace settings
