// Another process's list view and tree view: rows and items read and a row selected through memory in
// that process, since their messages carry pointers.
#include "drive.h"

#include "desk/win32/wide.h"

#include <commctrl.h>

#include <cstring>

namespace drive {

namespace {

constexpr int kCellChars = 512;

// A block of memory in the control's process: an LVITEMW or TVITEMW followed by a text buffer.
class RemoteItem {
public:
    static constexpr std::size_t kItemSize = sizeof(LVITEMW) > sizeof(TVITEMW) ? sizeof(LVITEMW)
                                                                               : sizeof(TVITEMW);

    explicit RemoteItem(HWND control) {
        DWORD pid = 0;
        GetWindowThreadProcessId(control, &pid);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process_)
            memory_ =
                static_cast<char*>(VirtualAllocEx(process_, nullptr, kItemSize + kCellChars * sizeof(wchar_t),
                                                  MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    }
    ~RemoteItem() {
        if (memory_) VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    RemoteItem(const RemoteItem&) = delete;
    RemoteItem& operator=(const RemoteItem&) = delete;

    bool ok() const { return memory_ != nullptr; }
    LPARAM item() const { return reinterpret_cast<LPARAM>(memory_); }
    wchar_t* text() const { return reinterpret_cast<wchar_t*>(memory_ + kItemSize); }
    template <class Item>
    bool write(const Item& item) const {
        static_assert(sizeof item <= kItemSize);
        return WriteProcessMemory(process_, memory_, &item, sizeof item, nullptr);
    }
    std::string readText() const {
        wchar_t buffer[kCellChars] = {};
        if (!ReadProcessMemory(process_, text(), buffer, sizeof buffer - sizeof(wchar_t), nullptr)) return {};
        return desk::fromWide(buffer);
    }
    bool read(void* out, std::size_t size) const {
        return ReadProcessMemory(process_, memory_, out, size, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    char* memory_ = nullptr;
};

// The items from `first` and its next siblings, each followed by the items below it.
void treeItems(HWND treeView, const RemoteItem& remote, HTREEITEM first, int depth,
               std::vector<std::string>& out) {
    for (HTREEITEM h = first; h; h = TreeView_GetNextSibling(treeView, h)) {
        TVITEMW item{};
        item.mask = TVIF_HANDLE | TVIF_TEXT;
        item.hItem = h;
        item.pszText = remote.text();
        item.cchTextMax = kCellChars;
        remote.write(item);
        SendMessageW(treeView, TVM_GETITEMW, 0, remote.item());
        out.push_back(std::string(static_cast<std::size_t>(2 * depth), ' ') + remote.readText());
        treeItems(treeView, remote, TreeView_GetChild(treeView, h), depth + 1, out);
    }
}

}  // namespace

std::vector<std::string> treeViewItems(HWND treeView) {
    std::vector<std::string> items;
    RemoteItem remote(treeView);
    if (remote.ok()) treeItems(treeView, remote, TreeView_GetRoot(treeView), 0, items);
    return items;
}

std::vector<std::vector<std::string>> listViewRows(HWND listView) {
    std::vector<std::vector<std::string>> rows;
    RemoteItem remote(listView);
    if (!remote.ok()) return rows;
    HWND header = reinterpret_cast<HWND>(SendMessageW(listView, LVM_GETHEADER, 0, 0));
    int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
    int count = static_cast<int>(SendMessageW(listView, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < count; ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < columns; ++c) {
            LVITEMW item{};
            item.iSubItem = c;
            item.pszText = remote.text();
            item.cchTextMax = kCellChars;
            remote.write(item);
            SendMessageW(listView, LVM_GETITEMTEXTW, static_cast<WPARAM>(r), remote.item());
            cells.push_back(remote.readText());
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

bool selectListViewRow(HWND listView, int row) {
    RemoteItem remote(listView);
    if (!remote.ok()) return false;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    remote.write(item);
    return SendMessageW(listView, LVM_SETITEMSTATE, static_cast<WPARAM>(row), remote.item()) != 0;
}

RECT listViewCellRect(HWND listView, int row, int column) {
    RECT r{};
    RemoteItem remote(listView);
    if (!remote.ok()) return r;
    RECT request{};
    request.top = column;
    // The first column's bounds are the whole row's; its label is the cell.
    request.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
    LVITEMW pad{};
    static_assert(sizeof pad >= sizeof request);
    std::memcpy(&pad, &request, sizeof request);
    remote.write(pad);
    if (!SendMessageW(listView, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), remote.item())) return RECT{};
    remote.read(&r, sizeof r);
    MapWindowPoints(listView, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace drive
