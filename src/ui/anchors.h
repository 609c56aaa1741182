// Anchors for a resizable dialog: each control keeps its distance to the sides of the client area it
// is anchored to, and stretches between two opposite sides it is anchored to both of.  The size at
// capture (the designed size) is the smallest the user can make the window.
//
//   layout.capture(dialog, {{IDC_Grid, ui::kAnchorAll}, {IDC_CloseBtn, ui::kAnchorRight | ui::kAnchorBottom}});
//   WM_SIZE:          layout.apply();
//   WM_GETMINMAXINFO: layout.limit(reinterpret_cast<MINMAXINFO*>(lParam));
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

namespace ui {

enum : unsigned {
    kAnchorLeft = 1,
    kAnchorTop = 2,
    kAnchorRight = 4,
    kAnchorBottom = 8,
    kAnchorAll = kAnchorLeft | kAnchorTop | kAnchorRight | kAnchorBottom,
};

class AnchorLayout {
public:
    // Notes the client size, the window size as the least one, and the place of every listed
    // control (by id) with its anchors.  A control not listed stays where it is.
    void capture(HWND dialog, const std::vector<std::pair<int, unsigned>>& anchors);
    // Moves the controls for the present client size.
    void apply() const;
    // The least window size for WM_GETMINMAXINFO.
    void limit(MINMAXINFO* info) const;
    SIZE minimumSize() const { return minimum_; }

private:
    struct Item {
        HWND control;
        RECT place;  // in the client area at capture
        unsigned anchors;
    };
    HWND dialog_ = nullptr;
    SIZE client_{};
    SIZE minimum_{};
    std::vector<Item> items_;
};

}  // namespace ui
