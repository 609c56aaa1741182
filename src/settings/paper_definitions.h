// The paper definitions window TPageSizeForm ("用紙サイズ登録", section "PaperSize" of plot.ini) as
// logic.  The settings window opens it; the window layer implements the view and calls the handlers
// from its events.
#pragma once

#include "base/window_position.h"

#include <filesystem>
#include <string>

namespace settings {

inline constexpr char kPageSizeWindowSection[] = "PageSizeWindow";
// The designed position and size.
inline constexpr base::WindowBounds kPageSizeDesignedBounds{120, 160, 420, 330};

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

}  // namespace settings
