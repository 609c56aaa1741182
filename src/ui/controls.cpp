#include "ui/controls.h"

#include "desk/win32/wide.h"

#include <commctrl.h>

namespace ui {

std::string text(HWND w) {
    int length = GetWindowTextLengthW(w);
    if (length <= 0) return {};
    std::wstring buf(static_cast<std::size_t>(length) + 1, L'\0');
    int got = GetWindowTextW(w, buf.data(), length + 1);
    buf.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return desk::fromWide(buf);
}

void setText(HWND w, const std::string& t) { SetWindowTextW(w, desk::toWide(t).c_str()); }

std::string itemText(HWND dialog, int id) { return text(GetDlgItem(dialog, id)); }

void setItemText(HWND dialog, int id, const std::string& t) { setText(GetDlgItem(dialog, id), t); }

bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void setChecked(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

int radioIndex(HWND dialog, const std::vector<int>& ids) {
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (checked(dialog, ids[i])) return static_cast<int>(i);
    return -1;
}

void setRadioIndex(HWND dialog, const std::vector<int>& ids, int index) {
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (static_cast<int>(i) != index) setChecked(dialog, ids[i], false);
    if (index < 0 || index >= static_cast<int>(ids.size())) return;
    // The others are unchecked above, so the chosen one is checked as a plain radio button: checked
    // as an automatic one it would uncheck its group itself, and under Wine that walk passes every
    // control of the window (a tenth of the main window's start).
    HWND button = GetDlgItem(dialog, ids[static_cast<std::size_t>(index)]);
    const WPARAM style = static_cast<WPARAM>(GetWindowLongW(button, GWL_STYLE)) & 0xFFFF;
    const bool automatic = (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
    if (automatic) SendMessageW(button, BM_SETSTYLE, (style & ~WPARAM{BS_TYPEMASK}) | BS_RADIOBUTTON, FALSE);
    SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
    if (automatic) SendMessageW(button, BM_SETSTYLE, style, FALSE);
}

void setComboItems(HWND combo, const std::vector<std::string>& items, int selected) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items) {
        std::wstring wide = desk::toWide(item);
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    setComboIndex(combo, selected);
}

int comboIndex(HWND combo) {
    LRESULT i = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    return i == CB_ERR ? -1 : static_cast<int>(i);
}

void setComboIndex(HWND combo, int index) { SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

void setIndexedComboItems(HWND combo, const std::vector<std::string>& items, int selected) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::wstring wide = desk::toWide(items[i]);
        LRESULT entry = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        if (entry >= 0)
            SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(entry), static_cast<LPARAM>(i));
    }
    int entryToSelect = -1;
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (int entry = 0; selected >= 0 && entry < count; ++entry) {
        if (SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(entry), 0) == selected) {
            entryToSelect = entry;
            break;
        }
    }
    setComboIndex(combo, entryToSelect);
}

int indexedComboChoice(HWND combo) {
    int entry = comboIndex(combo);
    if (entry < 0) return -1;
    LRESULT data = SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(entry), 0);
    return data == CB_ERR ? -1 : static_cast<int>(data);
}

void setListColumns(HWND list, const char* const* headers, const int* widths, int count) {
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                 LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int c = 0; c < count; ++c) {
        std::wstring header = desk::toWide(headers[c]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = widths[c];
        column.pszText = header.data();
        column.iSubItem = c;
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
}

void enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on); }

void show(HWND dialog, int id, bool on) { ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE); }

void useDesignedScale(HWND dialog, bool resizeClient) {
    // Pixels of 4 horizontal and 8 vertical dialog units with the dialog's font.
    RECT unit{0, 0, 4, 8};
    if (!MapDialogRect(dialog, &unit) || unit.right <= 0 || unit.bottom <= 0) return;
    const int baseX = unit.right, baseY = unit.bottom;
    if (baseX == 6 && baseY == 12) return;  // already at the designed scale
    auto x = [&](int px) { return MulDiv(px, 6, baseX); };
    auto y = [&](int px) { return MulDiv(px, 12, baseY); };

    std::vector<HWND> children;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    HDWP batch = BeginDeferWindowPos(static_cast<int>(children.size()));
    for (HWND c : children) {
        RECT r{};
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        int height = r.bottom - r.top;
        // A drop-down combo box reports its closed height; its designed height is the open one.
        wchar_t cls[32] = {};
        GetClassNameW(c, cls, 32);
        if (lstrcmpiW(cls, L"ComboBox") == 0) {
            RECT dropped{};
            if (SendMessageW(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)))
                height = dropped.bottom - dropped.top;
        }
        if (batch)
            batch = DeferWindowPos(batch, c, nullptr, x(r.left), y(r.top), x(r.right) - x(r.left),
                                   y(r.top + height) - y(r.top), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch) EndDeferWindowPos(batch);

    if (resizeClient) {
        RECT client{}, window{};
        GetClientRect(dialog, &client);
        GetWindowRect(dialog, &window);
        int frameX = (window.right - window.left) - client.right;
        int frameY = (window.bottom - window.top) - client.bottom;
        SetWindowPos(dialog, nullptr, 0, 0, x(client.right) + frameX, y(client.bottom) + frameY,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void centreOnScreen(HWND w) {
    RECT area{}, r{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    GetWindowRect(w, &r);
    int width = r.right - r.left, height = r.bottom - r.top;
    SetWindowPos(w, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND setToolTip(HWND control, const std::string& t) {
    HWND top = GetAncestor(control, GA_ROOT);
    static const wchar_t* kProp = L"DravexToolTip";
    auto tip = static_cast<HWND>(GetPropW(control, kProp));
    std::wstring wide = desk::toWide(t);
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = top;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = wide.data();
    if (!tip) {
        tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, top, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!tip) return nullptr;
        SetPropW(control, kProp, tip);
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    } else {
        SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    }
    return tip;
}

std::string programFolder() {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n < buf.size()) {
            buf.resize(n);
            break;
        }
        buf.resize(buf.size() * 2);
    }
    std::size_t slash = buf.find_last_of(L"\\/");
    return desk::fromWide(slash == std::wstring::npos ? std::wstring() : buf.substr(0, slash));
}

}  // namespace ui
