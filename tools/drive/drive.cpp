#include "drive.h"

#include "desk/win32/wide.h"

#include <algorithm>
#include <cstdio>

namespace drive {

namespace {

// "はい(&Y)" -> "はい", "&Open" -> "Open".
std::string plainLabel(const std::string& text) {
    std::string s = text;
    std::size_t open = s.rfind("(&");
    if (open != std::string::npos && s.size() - open == 4 && s.back() == ')') s.erase(open);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size() && s[i + 1] == '&') {
            out += '&';
            ++i;
        } else if (s[i] != '&') {
            out += s[i];
        }
    }
    return out;
}

BOOL CALLBACK collect(HWND w, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
    return TRUE;
}

std::vector<HWND> topLevel() {
    std::vector<HWND> list;
    EnumWindows(collect, reinterpret_cast<LPARAM>(&list));
    return list;
}

std::vector<HWND> descendants(HWND parent) {
    std::vector<HWND> list;
    EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&list));
    return list;
}

constexpr int kPollMs = 50;
constexpr UINT kTextTimeoutMs = 2000;

}  // namespace

bool nameMatches(const std::string& text, const std::string& name) {
    if (!name.empty() && name[0] == '~') return text.find(name.substr(1)) != std::string::npos;
    return text == name || plainLabel(text) == name || plainLabel(text) == plainLabel(name);
}

std::string textOf(HWND w) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kTextTimeoutMs, &length)) return {};
    std::wstring buf(length + 2, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(w, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()), SMTO_ABORTIFHUNG,
                             kTextTimeoutMs, &got))
        return {};
    buf.resize(std::min<std::size_t>(got, buf.size()));
    return desk::fromWide(buf);
}

std::string classOf(HWND w) {
    wchar_t buf[256];
    int n = GetClassNameW(w, buf, 256);
    return n > 0 ? desk::fromWide(std::wstring_view(buf, static_cast<std::size_t>(n))) : std::string();
}

std::vector<HWND> findWindows(const std::string& title) {
    std::vector<HWND> out;
    for (HWND w : topLevel())
        if (IsWindowVisible(w) && nameMatches(textOf(w), title)) out.push_back(w);
    return out;
}

HWND findWindow(const std::string& title) {
    std::vector<HWND> all = findWindows(title);
    return all.empty() ? nullptr : all.front();
}

HWND findControl(HWND parent, const std::string& caption) {
    if (!parent) return nullptr;
    if (caption.size() > 1 && caption[0] == '#') {
        int id = std::atoi(caption.c_str() + 1);
        for (HWND c : descendants(parent))
            if (GetDlgCtrlID(c) == id) return c;
        return nullptr;
    }
    for (HWND c : descendants(parent))
        if (nameMatches(textOf(c), caption)) return c;
    return nullptr;
}

HWND waitWindow(const std::string& title, int timeoutMs) {
    for (DWORD start = GetTickCount();;) {
        if (HWND w = findWindow(title)) return w;
        if (static_cast<int>(GetTickCount() - start) >= timeoutMs) return nullptr;
        Sleep(kPollMs);
    }
}

bool waitGone(const std::string& title, int timeoutMs) {
    for (DWORD start = GetTickCount();;) {
        if (!findWindow(title)) return true;
        if (static_cast<int>(GetTickCount() - start) >= timeoutMs) return false;
        Sleep(kPollMs);
    }
}

std::vector<MessageBoxInfo> messageBoxes() {
    std::vector<MessageBoxInfo> out;
    for (HWND w : topLevel()) {
        if (!IsWindowVisible(w) || classOf(w) != "#32770") continue;
        // Windows gives the text the id 0xFFFF, older Wine 100.
        HWND text = GetDlgItem(w, 0xFFFF);
        if (!text) text = GetDlgItem(w, 100);
        if (!text || classOf(text) != "Static") continue;
        out.push_back({w, textOf(w), textOf(text)});
    }
    return out;
}

MessageBoxInfo waitMessage(int timeoutMs, const std::string& caption) {
    for (DWORD start = GetTickCount();;) {
        for (const MessageBoxInfo& m : messageBoxes())
            if (caption.empty() || nameMatches(m.caption, caption)) return m;
        if (static_cast<int>(GetTickCount() - start) >= timeoutMs) return {};
        Sleep(kPollMs);
    }
}

bool click(HWND button) { return button && PostMessageW(button, BM_CLICK, 0, 0); }

bool isChecked(HWND box) {
    DWORD_PTR state = 0;
    SendMessageTimeoutW(box, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kTextTimeoutMs, &state);
    return state == BST_CHECKED;
}

bool setCheck(HWND box, bool checked) {
    if (!box) return false;
    if (isChecked(box) == checked) return true;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(box, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, kTextTimeoutMs, &ignored);
    return isChecked(box) == checked;
}

bool selectComboText(HWND combo, const std::string& text) {
    if (!combo) return false;
    std::wstring wide = desk::toWide(text);
    LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wide.c_str()));
    if (index == CB_ERR) return false;
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // The owner hears of a selection made by the user only; tell it as the combo box would.
    PostMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    return true;
}

bool answer(HWND box, const std::string& button) {
    for (HWND c : descendants(box))
        if (classOf(c) == "Button" && nameMatches(textOf(c), button)) return click(c);
    return false;
}

std::string describeChildren(HWND parent) {
    std::string out;
    for (HWND c : descendants(parent)) {
        RECT r{};
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        char head[160];
        std::snprintf(head, sizeof head, "%p id=%d %s%s (%ld,%ld %ldx%ld) ", static_cast<void*>(c), GetDlgCtrlID(c),
                      IsWindowVisible(c) ? "v" : "-", IsWindowEnabled(c) ? "e" : "-", r.left, r.top,
                      r.right - r.left, r.bottom - r.top);
        out += head + classOf(c) + " \"" + textOf(c) + "\"\n";
    }
    return out;
}

}  // namespace drive
