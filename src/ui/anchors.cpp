#include "ui/anchors.h"

namespace ui {

namespace {

// One axis of a control: its start and end for a client area grown by `delta`.
void along(LONG& start, LONG& end, int delta, bool nearSide, bool farSide) {
    if (farSide && !nearSide) start += delta;
    if (farSide) end += delta;
}

}  // namespace

void AnchorLayout::capture(HWND dialog, const std::vector<std::pair<int, unsigned>>& anchors) {
    dialog_ = dialog;
    RECT client{}, window{};
    GetClientRect(dialog, &client);
    GetWindowRect(dialog, &window);
    client_ = {client.right, client.bottom};
    minimum_ = {window.right - window.left, window.bottom - window.top};
    items_.clear();
    for (const auto& [id, anchor] : anchors) {
        HWND control = GetDlgItem(dialog, id);
        if (!control) continue;
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        items_.push_back({control, r, anchor});
    }
}

void AnchorLayout::apply() const {
    if (!dialog_ || IsIconic(dialog_)) return;
    RECT client{};
    GetClientRect(dialog_, &client);
    const int dx = client.right - client_.cx, dy = client.bottom - client_.cy;
    HDWP batch = BeginDeferWindowPos(static_cast<int>(items_.size()));
    for (const Item& item : items_) {
        RECT r = item.place;
        along(r.left, r.right, dx, item.anchors & kAnchorLeft, item.anchors & kAnchorRight);
        along(r.top, r.bottom, dy, item.anchors & kAnchorTop, item.anchors & kAnchorBottom);
        if (batch)
            batch = DeferWindowPos(batch, item.control, nullptr, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch) EndDeferWindowPos(batch);
    // Frames and labels behind moved controls leave traces otherwise.
    InvalidateRect(dialog_, nullptr, TRUE);
}

void AnchorLayout::limit(MINMAXINFO* info) const {
    if (!dialog_) return;
    info->ptMinTrackSize.x = minimum_.cx;
    info->ptMinTrackSize.y = minimum_.cy;
}

}  // namespace ui
