// The application's other topmost windows step back while a plot window that must stay in front is
// open, and get their topmost state back when it closes.
#pragma once

#include <windows.h>

#include <vector>

namespace ui {

class TopmostLowering {
public:
    TopmostLowering() = default;
    ~TopmostLowering() { restore(); }
    TopmostLowering(const TopmostLowering&) = delete;
    TopmostLowering& operator=(const TopmostLowering&) = delete;

    // Makes every visible topmost top-level window of this thread except `keep` an ordinary one.
    void lower(HWND keep);
    // Makes them topmost again (those that still exist).
    void restore();

private:
    std::vector<HWND> lowered_;
};

// The dialogs' font in bold, 16 pixels high, for the drawing's name.
HFONT createNameFont();

}  // namespace ui
