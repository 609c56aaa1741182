// Two windows the settings window opens, as logic: the paper definitions window TPageSizeForm
// ("用紙サイズ登録", section "PaperSize" of plot.ini) and the additional macros window TAddSettingForm
// ("更に詳細設定": the paper acquisition, scale-check and drawing-limits macros side by side).  The
// window layer implements the views and calls the handlers from its events.
#pragma once

#include "acad/acad_macro.h"
#include "base/window_position.h"

#include <filesystem>
#include <string>

namespace settings {

inline constexpr char kPageSizeWindowSection[] = "PageSizeWindow";
inline constexpr char kAddSettingWindowSection[] = "AddSettingWindow";
// The designed positions and sizes.
inline constexpr base::WindowBounds kPageSizeDesignedBounds{120, 160, 420, 330};
inline constexpr base::WindowBounds kAddSettingDesignedBounds{100, 100, 700, 360};

// A memo's text holds its lines joined by CR LF.
class PageSizeView {
public:
    virtual ~PageSizeView() = default;
    virtual std::string memoText() = 0;  // Memo1
    virtual void setMemoText(const std::string& text) = 0;
    virtual base::WindowBounds bounds() = 0;
    virtual void setBounds(const base::WindowBounds& bounds) = 0;
    // Ends the modal window (FormClose follows).
    virtual void close() = 0;
    // An OK box "Dravex メッセージ" owned by the window.
    virtual void message(const std::string& text) = 0;
};

class PageSizeFormLogic {
public:
    // `settingsFile`: the main settings file; plot.ini lies beside it.
    PageSizeFormLogic(PageSizeView& view, std::filesystem::path settingsFile);

    // Every showing: the memo holds every non-empty paper definition, one per line.
    void FormShow();
    // "OK": "PAGE" = the number of memo lines and one "PageSize<n>" per line, empty ones included,
    // each as paperDefinitionLine gives it.  A line that is no definition is named in a message and
    // nothing is written; the window stays open.
    void OKBitBtnClick();
    // "キャンセル": nothing is written.
    void CloseBitBtnClick();
    void FormClose();

private:
    PageSizeView& view_;
    std::filesystem::path plotIni_;
    base::WindowPosition position_;
};

// The three memos.
struct AddSettingMemos {
    std::string ploter;      // PloterMemo "プロッタ用紙取得マクロ"
    std::string scaleCheck;  // ScaleCheckMemo "尺度チェックマクロ"
    std::string scaleSet;    // ScaleSetMemo "図面範囲設定マクロ"
    bool operator==(const AddSettingMemos&) const = default;
};

class AddSettingView {
public:
    virtual ~AddSettingView() = default;
    virtual AddSettingMemos memos() = 0;
    virtual void setMemos(const AddSettingMemos& memos) = 0;
    virtual base::WindowBounds bounds() = 0;
    virtual void setBounds(const base::WindowBounds& bounds) = 0;
    virtual void close() = 0;
};

// The macros it edits belong to their workers; any of them may be missing (its memo stays empty and
// its text is not taken).
struct AddSettingMacros {
    acad::Macro* ploter = nullptr;
    acad::Macro* scaleCheck = nullptr;
    acad::Macro* scaleSet = nullptr;
};

class AddSettingLogic {
public:
    AddSettingLogic(AddSettingView& view, std::filesystem::path settingsFile);

    // The macros the next showing edits.
    void setMacros(const AddSettingMacros& macros) { macros_ = macros; }
    // Every showing: each memo shows its macro, one line per macro line.
    void FormShow();
    // "OK": each macro takes its memo's lines (empty ones included); only in memory.
    void OkBitBtnClick();
    // "ｷｬﾝｾﾙ": the macros stay as they were.
    void CancelBitBtnClick();
    void FormClose();

private:
    AddSettingView& view_;
    base::WindowPosition position_;
    AddSettingMacros macros_;
};

}  // namespace settings
