#include "ui/topmost.h"

namespace ui {

namespace {

struct Search {
    HWND keep;
    std::vector<HWND>* found;
};

// A plain function: 32-bit Windows calls it with the stdcall convention, which a lambda lacks.
BOOL CALLBACK collectTopmost(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<Search*>(p);
    if (w != s->keep && IsWindowVisible(w) && (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST))
        s->found->push_back(w);
    return TRUE;
}

}  // namespace

void TopmostLowering::lower(HWND keep) {
    Search search{keep, &lowered_};
    EnumThreadWindows(GetCurrentThreadId(), collectTopmost, reinterpret_cast<LPARAM>(&search));
    for (HWND w : lowered_)
        SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TopmostLowering::restore() {
    for (HWND w : lowered_)
        if (IsWindow(w)) SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    lowered_.clear();
}

HFONT createNameFont() {
    return CreateFontW(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ Ｐゴシック");
}

}  // namespace ui
