// The names and texts of the stored files: the main settings file and its section, and the
// messages that refuse a name for a new button set.
#pragma once

namespace store {

inline constexpr const char* kMainSettingsFileName = "dravex20.ini";
// Section "MainWindow" of the main settings file.
inline constexpr const char* kMainWindowSection = "MainWindow";
inline constexpr const char* kNoneValue = "None";

// Names that cannot be a file of the BottonSets folder.
inline constexpr char kSetNameBadCharText[] =
    "ボタンセット名に次の文字は使えません   \n\\ / : * ? \" < > | と制御文字";
inline constexpr char kSetNameReservedText[] =
    "ボタンセット名に CON, PRN, AUX, NUL, COM1～COM9, LPT1～LPT9 は使えません   ";
inline constexpr char kSetNameTemplateText[] = "ボタンセット名 base は雛形の名前なので使えません   ";
inline constexpr char kSetNameEndText[] = "ボタンセット名の最後に空白やピリオドは使えません   ";
inline constexpr char kSetNameNotStorableText[] =
    "このボタンセット名は保存できません   \n先頭の空白、引用符で囲んだ名前、\nShift-JIS "
    "にない文字は使えません";

}  // namespace store
