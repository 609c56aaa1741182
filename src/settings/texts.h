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
inline constexpr char kMainSetUndeletableText[] = "メイン画面で使用中のボタンセットは削除できません。   ";
// Around the set's name.
inline constexpr char kDeleteFailedStart[] = "ボタンセット「";
inline constexpr char kDeleteFailedEnd[] =
    "」を削除できませんでした。   \nファイルが使用中か、読み取り専用に\nなっていないか確かめてください。";
inline constexpr char kDeleteForGoodStart[] = "ボタンセット「";
inline constexpr char kDeleteForGoodEnd[] =
    "」は\nごみ箱に移せない場所にあるため、\n削除すると元に戻せません。削除しますか？";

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
inline constexpr char kStepWaitRangeText[] =
    "1工程の待ち時間には 1 から 86400 までの整数を指定してください   ";
inline constexpr char kLandscape[] = "横";
inline constexpr char kPortrait[] = "縦";

// The paper acquisition ("ﾌﾟﾛｯﾀ用紙取得").
inline constexpr char kCloseAcadText[] = "起動中のAuto CADを終了させてください。";
// Windows did not list its printers in time: the device lists hold the .pc3 files alone.
inline constexpr char kPrintersNotListedText[] =
    "Windows のプリンターの一覧を取得できませんでした（印刷スプーラーまたはプリント "
    "サーバーが応答しません）。\r\n"
    "出力デバイスの一覧には .pc3 ファイルだけを表示しています。";
inline constexpr char kPaperCancelledText[] = "用紙取得を中止します。";
inline constexpr char kPaperNotRecognisedText[] =
    "DravexにてAutoCADが認識できません。\r用紙取得を終了します。";
inline constexpr char kPaperFinishedText[] = "各プリンタの用紙サイズを取得しました。！！";
inline constexpr char kPaperStoppedText[] = "用紙取得を中止しました。";
inline constexpr char kPaperAcadGoneText[] = "AutoCADが終了したため、用紙取得を中止しました。";
// Followed by the device in hand.
inline constexpr char kPaperLineTimeoutText[] =
    "AutoCADが1分待っても次の入力を求めないため、用紙取得を中止しました。\r\n"
    "用紙取得マクロとAutoCADの状態を確かめてください。\r\n取得中のデバイス: ";
inline constexpr char kPaperEndTimeoutText[] =
    "AutoCADが1分待ってもコマンド待ちに戻りませんでした。\r\nAutoCADの状態を確かめてください。";
// What AutoCAD's command line shows when it did not take a device: its command prompt, or the device
// question again.
inline constexpr const char* kDeviceRefusedWords[] = {"ｺﾏﾝﾄ", "コマンド", "出力デバ"};
// The line of AutoCAD's text window above the paper list.
inline constexpr char kPaperListWord[] = "可能な用紙";
inline constexpr char kListAnswer[] = "?\n";
// The paper acquisition macro, checked before anything is sent.
inline constexpr char kMacroNoGetPageSizeText[] =
    "用紙取得マクロに #GETPAGESIZE の行がないため、用紙サイズは読み取られません。\r\n";
inline constexpr char kMacroUnknownKeywordsText[] =
    "用紙取得マクロの次の行はキーワードではないため、そのままAutoCADに送られます。";
inline constexpr char kMacroGoOnQuestion[] = "\r\n用紙取得を続けますか?";
// The end of a run whose macro has no "#GETPAGESIZE".
inline constexpr char kPaperNothingReadText[] =
    "用紙取得マクロに #GETPAGESIZE がないため、用紙サイズは読み取りませんでした。";
inline constexpr char kQuitCommand[] = "quit\n";

// TPlotterErrForm.
inline constexpr char kPlotterErrCaption[] = "Dravexメッセージ";
inline constexpr const char* kPlotterErrLines[] = {
    "これらのプリンタの用紙名は、取得できませんでした。",   "これらのプリンタを使用し、印刷を行う場合は",
    "プリンタ及びネットワークの状態をチェックして、",       "手動でAutoCADにて印刷可能な状態にしてから",
    "このソフトで、再びプリンタの用紙取得を行って下さい。",
};

// TPageSizeForm.
inline constexpr char kPageSizeCaption[] = "用紙サイズ登録";
inline constexpr char kPageSizeLabel1[] = "使用する";
inline constexpr char kPageSizeLabel2[] = "用紙ｻｲｽﾞを登録";
inline constexpr char kPageSizeLabel3[] = "用紙名=縦ｘ横";
// "<n> 行目の「<line>」は..." for a line that is no paper definition.
inline constexpr char kBadDefinitionLine[] = " 行目の「";
inline constexpr char kBadDefinitionEnd[] =
    "」は\n用紙の定義になっていません。   \n用紙名=縦x横 の形で入力してください。\n（例: A3=420x297）";
inline constexpr char kNoAreaDefinitionEnd[] =
    "」は\n縦か横が 0 以下です。   \n縦と横には 0 より大きい数を入力してください。\n（例: A3=420x297）";

// TAddSettingForm.
inline constexpr char kAddSettingCaption[] = "更に詳細設定";
inline constexpr char kPloterMacroCaption[] = "プロッタ用紙取得マクロ";
inline constexpr char kScaleCheckMacroCaption[] = "尺度チェックマクロ";
inline constexpr char kScaleSetMacroCaption[] = "図面範囲設定マクロ";

}  // namespace settings
