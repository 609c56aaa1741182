// The additional macros window TAddSettingForm ("更に詳細設定": the paper acquisition, scale-check and
// drawing-limits macros side by side) as logic.  The settings window opens it; the window layer
// implements the view and calls the handlers from its events.
#pragma once

#include "acad/acad_macro.h"
#include "base/window_position.h"

#include <filesystem>
#include <string>

namespace settings {

inline constexpr char kAddSettingWindowSection[] = "AddSettingWindow";
// The designed position and size.
inline constexpr base::WindowBounds kAddSettingDesignedBounds{100, 100, 700, 360};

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
