// Texts that acadsim shows.  Dravex recognises many of them byte for byte, so they are kept here,
// written once, exactly as AutoCAD's Japanese editions show them.
#pragma once

#include <string>

namespace acadsim {

enum class Generation { Acad2000, Acad2004 };

// The texts that differ between the half-width generation (2000 to 2002) and the full-width one
// (2004 to 2006).
struct GenerationTexts {
    const char* version;         // in the main window title
    const char* textWindowWord;  // in the text window title
    const char* commandPrompt;
    const char* layoutWord;  // -layout prompts, plot-area choice and default
    const char* shapeWord;
    const char* styleWord;
    const char* overwriteQuestion;  // after saveas of an existing file
    const char* layoutNameWord;     // layout listing line
    const char* blockNameWord;
};

inline const GenerationTexts& textsFor(Generation g) {
    static const GenerationTexts k2004{
        "2004",         "テキスト ウィンドウ",  "コマンド: ",   "レイアウト", "シェイプ",
        "文字スタイル", "置き換えますか? <N> ", "レイアウト名", "ブロック名"};
    static const GenerationTexts k2000{"2000",     "ﾃｷｽﾄ ｳｨﾝﾄﾞｳ",          "ｺﾏﾝﾄﾞ: ", "ﾚｲｱｳﾄ",  "ｼｪｲﾌﾟ",
                                       "文字ｽﾀｲﾙ", "上書きしますか? <N> ", "ﾚｲｱｳﾄ名", "ﾌﾞﾛｯｸ名"};
    return g == Generation::Acad2000 ? k2000 : k2004;
}

// --- the same in both generations -------------------------------------------------------------
inline constexpr const char* kInvalidInput = "無効な入力です。";
inline constexpr const char* kCancelled = "*キャンセル*";
inline constexpr const char* kNone = "なし";
inline constexpr const char* kModel = "Model";

inline constexpr const char* kVariablePromptMiddle = " の新しい値を入力 <";
inline constexpr const char* kReadOnlySuffix = " (読み込み専用)";

inline constexpr const char* kOpenPrompt = "開く図面のファイル名を入力 <.>: ";
inline constexpr const char* kDrawingNotFound = "指定された図面ファイルが見つかりません。";
inline constexpr const char* kShapePromptMiddle = " ファイル ";
inline constexpr const char* kShapePromptEnd = " を読み込めません。ファイル名を入力 <>: ";
inline constexpr const char* kFontPromptMiddle = " のフォント ファイル名を入力 <";
inline constexpr const char* kFileDialogNotice =
    "ファイル ダイアログは表示できません。FILEDIA を 0 に設定してから開いてください。";

inline constexpr const char* kSaveNamePrompt = "図面名を入力 <";
inline constexpr const char* kSaveAsFormatPrompt =
    "ファイル形式を入力 [R14(LT98&LT97)/2000(LT2000)/2004(LT2004)/Standards(S)/DXF(DXF)/"
    "テンプレート(T)] <2004>: ";
inline constexpr const char* kDrawingExists = "この名前の図面は既に存在します。";
inline constexpr const char* kCannotWrite = " に書き込めません。";

inline constexpr const char* kQuitQuestionEnd = " への変更を保存しますか?";
inline constexpr const char* kButtonYes = "はい(&Y)";
inline constexpr const char* kButtonNo = "いいえ(&N)";
inline constexpr const char* kButtonCancel = "キャンセル";
inline constexpr const char* kButtonOk = "OK";

// The modal dialog of the DialogOnOpen fault; the message starts with the drawing's file name.
inline constexpr const char* kInUseDialogTitle = "図面ファイルは使用中です";
inline constexpr const char* kInUseQuestionEnd = " は他のユーザーが使用中です。読み取り専用で開きますか?";

inline constexpr const char* kLayoutOptionPromptEnd =
    " オプションを入力 [コピー(C)/削除(D)/新規作成(N)/テンプレート(T)/名前変更(R)/"
    "名前を付けて保存(SA)/設定(S)/一覧(?)] <設定>: ";
inline constexpr const char* kLayoutSetPromptStart = "現在に設定する";
inline constexpr const char* kLayoutSetPromptMiddle = "を入力 <";
inline constexpr const char* kActiveLayoutStart = "アクティブ ";

inline constexpr const char* kUnknownCommandStart = "不明なコマンド \"";
inline constexpr const char* kUnknownCommandEnd = "\"。 F1 キーを押してヘルプを参照してください。";

// --- the plot conversation --------------------------------------------------------------------
inline constexpr const char* kPlotDetailed = "詳細な印刷環境設定? [はい(Y)/いいえ(N)] <いいえ>: ";
inline constexpr const char* kPlotLayoutStart = "レイアウト名を入力 または [一覧(?)] <";
inline constexpr const char* kPlotLayoutList = "使用可能なレイアウト:";
inline constexpr const char* kPlotDeviceStart = "出力デバイス名を入力 または [一覧(?)] <";
inline constexpr const char* kPlotDeviceList = "使用可能な印刷デバイス:";
inline constexpr const char* kPlotPaperStart = "用紙サイズを入力 または [一覧(?)] <";
inline constexpr const char* kPlotPaperList = "使用可能な用紙サイズ:";
inline constexpr const char* kPlotUnits = "用紙単位を入力 [インチ(I)/ミリメートル(M)] <ミリメートル>: ";
inline constexpr const char* kPlotOrientation = "図面の方向を入力 [縦(P)/横(L)] <横>: ";
inline constexpr const char* kPlotUpsideDown = "上下を逆にして印刷しますか? [はい(Y)/いいえ(N)] <いいえ>: ";
inline constexpr const char* kPlotAreaModel =
    "印刷領域を入力 [表示画面(D)/オブジェクト範囲(E)/図面範囲(L)/ビュー(V)/窓(W)] <表示画面>: ";
inline constexpr const char* kPlotAreaLayoutStart = "印刷領域を入力 [表示画面(D)/オブジェクト範囲(E)/";
inline constexpr const char* kPlotAreaLayoutMiddle = "(L)/ビュー(V)/窓(W)] <";
inline constexpr const char* kPlotWindowLower = "窓の左下コーナーを入力 <0.000000,0.000000>: ";
inline constexpr const char* kPlotWindowUpper = "窓の右上コーナーを入力 <0.000000,0.000000>: ";
inline constexpr const char* kPlotScaleMm =
    "印刷尺度を入力 (印刷 ミリメートル=作図単位) または [フィット(F)] <";
inline constexpr const char* kPlotScaleInch = "印刷尺度を入力 (印刷 インチ=作図単位) または [フィット(F)] <";
inline constexpr const char* kFit = "フィット";
inline constexpr const char* kPlotOffset = "印刷オフセット(x,y)を入力 または [中心(C)] <0.00,0.00>: ";
inline constexpr const char* kPlotUseStyles =
    "印刷スタイルを使用して印刷しますか? [はい(Y)/いいえ(N)] <はい>: ";
inline constexpr const char* kPlotStyleStart = "印刷スタイル テーブル名を入力 または [一覧(?)] ( . = なし) <";
inline constexpr const char* kPlotStyleList = "使用可能な印刷スタイル テーブル:";
inline constexpr const char* kPlotLineweights =
    "線の太さを使用して印刷しますか? [はい(Y)/いいえ(N)] <はい>: ";
inline constexpr const char* kPlotHide = "隠線を処理しますか? [はい(Y)/いいえ(N)] <いいえ>: ";
inline constexpr const char* kPlotScaleLineweights =
    "印刷尺度を使用して線の太さを尺度変更しますか? [はい(Y)/いいえ(N)] <いいえ>: ";
inline constexpr const char* kPlotPaperFirst =
    "ペーパー空間を最初に印刷しますか? [はい(Y)/いいえ(N)] <いいえ>: ";
inline constexpr const char* kPlotHidePaper =
    "ペーパー空間のオブジェクトを隠線処理しますか? [はい(Y)/いいえ(N)] <いいえ>: ";
inline constexpr const char* kPlotToFile = "ファイルに書き出しますか? [はい(Y)/いいえ(N)] <N>: ";
inline constexpr const char* kPlotFileNameStart = "ファイル名を入力 <";
inline constexpr const char* kPlotFileExists =
    "ファイルは既に存在します。上書きしますか? [はい(Y)/いいえ(N)] <N>: ";
inline constexpr const char* kPlotSaveSettings = "ページ設定の変更を保存しますか [はい(Y)/いいえ(N)]? <N> ";
inline constexpr const char* kPlotProceed = "印刷を続けますか [はい(Y)/いいえ(N)] <Y>: ";
// The PlotFails fault: the plot could not be written.
inline constexpr const char* kPlotFailed = "印刷に失敗しました。";

// --- the Save dialog of PDF and DWF devices ---------------------------------------------------
inline constexpr const char* kSaveDialogTitle = "名前を付けて保存";
inline constexpr const char* kButtonSave = "保存(&S)";
inline constexpr const char* kFileExistsEnd = " は既に存在します。上書きしますか?";

}  // namespace acadsim
