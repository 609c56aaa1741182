// The engine's dialogs as modeless Windows dialogs ("#32770"), built from an empty template with
// the controls the engine asks for.
#include <algorithm>

#include "acadsim/fake/shell_layout.h"
#include "shell.h"

namespace acadsim::win32 {

namespace {

using namespace acadsim::shell;

// Dialog units.
constexpr short kWidth = 250;
constexpr short kMargin = 10;
constexpr short kButtonWidth = 60;
constexpr short kButtonHeight = 14;
constexpr short kButtonGap = 6;

struct Creation {
    Shell* shell;
    const Dialog* dialog;
    HWND field = nullptr;
};

// An empty dialog template: caption, font, no controls.
std::vector<WORD> emptyTemplate(const std::string& title, short height) {
    std::vector<WORD> t;
    auto dword = [&](DWORD v) {
        t.push_back(LOWORD(v));
        t.push_back(HIWORD(v));
    };
    auto text = [&](const std::string& s) {
        for (wchar_t c : wide(s)) t.push_back(static_cast<WORD>(c));
        t.push_back(0);
    };
    dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
    dword(0);        // extended style
    t.push_back(0);  // controls
    t.push_back(0);  // x
    t.push_back(0);  // y
    t.push_back(static_cast<WORD>(kWidth));
    t.push_back(static_cast<WORD>(height));
    t.push_back(0);  // no menu
    t.push_back(0);  // the standard dialog class
    text(title);
    t.push_back(kFontPoints);
    text(kFontName);
    return t;
}

HWND control(HWND dialog, const wchar_t* cls, const std::string& text, DWORD style, DWORD exStyle, int id,
             RECT units) {
    MapDialogRect(dialog, &units);
    HWND w = CreateWindowExW(exStyle, cls, wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, units.left,
                             units.top, units.right - units.left, units.bottom - units.top, dialog,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                             nullptr);
    SendMessageW(w, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
    return w;
}

void selectAll(HWND field) {
    wchar_t cls[16] = {};
    GetClassNameW(field, cls, 16);
    if (lstrcmpiW(cls, L"ComboBox") == 0) SendMessageW(field, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
    else SendMessageW(field, EM_SETSEL, 0, -1);
}

// Controls in engine order: message or file-name field, then the buttons along the bottom.
void build(HWND dialog, Creation& c) {
    const Dialog& d = *c.dialog;
    short y = kMargin;
    if (!d.message.empty()) {
        control(dialog, L"Static", d.message, SS_LEFT, 0, kMessageId, {kMargin, y, kWidth - kMargin, y + 20});
        y += 26;
    }
    if (d.hasFileName) {
        control(dialog, L"Static", kFileNameLabel, SS_LEFT, 0, kFileNameLabelId,
                {kMargin, y + 2, 70, y + 12});
        if (d.fileNameInCombo) {
            c.field =
                control(dialog, L"ComboBox", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0,
                        kFileNameComboId, {72, y, kWidth - kMargin, y + 60});
            SetWindowTextW(c.field, wide(d.fileName).c_str());  // a combo box ignores its creation text
        } else {
            c.field = control(dialog, L"Edit", d.fileName, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                              kFileNameEditId, {72, y, kWidth - kMargin, y + 13});
        }
        y += 26;
    }
    short x = static_cast<short>(
        kWidth - kMargin - static_cast<short>(d.buttons.size()) * (kButtonWidth + kButtonGap) + kButtonGap);
    for (std::size_t i = 0; i < d.buttons.size(); ++i) {
        DWORD style = WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        control(dialog, L"Button", d.buttons[i], style, 0, buttonId(d.buttons[i], static_cast<int>(i)),
                {x, y, static_cast<short>(x + kButtonWidth), static_cast<short>(y + kButtonHeight)});
        x = static_cast<short>(x + kButtonWidth + kButtonGap);
    }
    if (c.field) {
        SetFocus(c.field);
        selectAll(c.field);  // the paste of a file name replaces the proposed one
    }
}

INT_PTR CALLBACK dialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG: {
            auto* c = reinterpret_cast<Creation*>(lp);
            SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(c->shell));
            build(dialog, *c);
            return c->field ? FALSE : TRUE;  // FALSE: the focus was set here
        }
        case WM_COMMAND:
            // Buttons (BM_CLICK, mouse, keyboard) and the dialog manager's IDOK / IDCANCEL.
            if (HIWORD(wp) == BN_CLICKED) {
                if (auto* shell = reinterpret_cast<Shell*>(GetWindowLongPtrW(dialog, DWLP_USER)))
                    shell->dialogCommand(dialog, LOWORD(wp));
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

std::string windowText(HWND w) {
    int n = GetWindowTextLengthW(w);
    std::wstring text(static_cast<std::size_t>(std::max(n, 0)) + 1, L'\0');
    n = GetWindowTextW(w, text.data(), n + 1);
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    return utf8(text);
}

}  // namespace

HWND Shell::dialogWindow(DialogKind kind) const {
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
        if (it->kind == kind) return it->window;
    return nullptr;
}

void Shell::syncDialogs() {
    const std::vector<Dialog>& open = engine_.dialogs();
    auto isOpen = [&](int id) {
        return std::any_of(open.begin(), open.end(), [&](const Dialog& d) { return d.id == id; });
    };
    bool questionClosed = false;
    for (const ShownDialog& d : dialogs_) {
        if (isOpen(d.id)) continue;
        questionClosed = questionClosed || d.kind == DialogKind::OverwriteQuestion;
        if (IsWindow(d.window)) DestroyWindow(d.window);
    }
    std::erase_if(dialogs_, [&](const ShownDialog& d) { return !isOpen(d.id); });
    // Back in the Save dialog after "No": the name is proposed again, selected.
    if (questionClosed)
        for (const ShownDialog& d : dialogs_)
            if (d.field) selectAll(d.field);
    for (const Dialog& d : open)
        if (std::none_of(dialogs_.begin(), dialogs_.end(),
                         [&](const ShownDialog& s) { return s.id == d.id; }))
            showDialog(d);
    // A modal dialog disables the main window, as AutoCAD's own dialogs do.
    const bool modal = std::any_of(open.begin(), open.end(), [](const Dialog& d) { return d.modal; });
    if (frame_ && !engine_.mainWindowHung()) EnableWindow(frame_, !modal);
}

void Shell::showDialog(const Dialog& d) {
    HWND owner = nullptr;
    // A dialog owned by a hung window would tie this thread to the hung one.
    if (d.ownedByMain && !engine_.mainWindowHung()) owner = frame_;
    if (d.kind == DialogKind::OverwriteQuestion) owner = dialogWindow(DialogKind::SaveAs);
    short height = d.hasFileName || !d.message.empty() ? 62 : 36;
    std::vector<WORD> tmpl = emptyTemplate(d.title, height);
    Creation c{this, &d};
    HWND w = CreateDialogIndirectParamW(instance_, reinterpret_cast<LPCDLGTEMPLATEW>(tmpl.data()), owner,
                                        dialogProc, reinterpret_cast<LPARAM>(&c));
    if (!w) return;
    ShowWindow(w, SW_SHOW);
    dialogs_.push_back({d.id, d.kind, w, c.field});
}

void Shell::dialogCommand(HWND dialog, int controlId) {
    auto shown = std::find_if(dialogs_.begin(), dialogs_.end(),
                              [&](const ShownDialog& s) { return s.window == dialog; });
    if (shown == dialogs_.end() || ended_) return;
    const ShownDialog s = *shown;
    std::string caption;
    HWND button = GetDlgItem(dialog, controlId);
    wchar_t cls[16] = {};
    if (button) GetClassNameW(button, cls, 16);
    if (button && lstrcmpiW(cls, L"Button") == 0) {
        caption = windowText(button);
    } else if (controlId == IDCANCEL) {
        // Escape or the close box of a dialog without a Cancel button: No, or OK.
        for (const Dialog& d : engine_.dialogs())
            if (d.id == s.id)
                for (const std::string& b : d.buttons)
                    if (b == "いいえ(&N)" || (b == "OK" && caption.empty())) caption = b;
    }
    if (caption.empty()) return;
    if (s.field) engine_.setFileName(s.id, windowText(s.field));
    engine_.pressButton(s.id, caption, now());
    sync();
}

}  // namespace acadsim::win32
