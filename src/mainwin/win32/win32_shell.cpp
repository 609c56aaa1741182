#include "mainwin/win32/win32_shell.h"

#include "desk/win32/wide.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

namespace mainwin::win32 {

namespace {

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() {
        if (object_) object_->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T** out() { return &object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

}  // namespace

std::string Win32Shell::ResolveShortcut(const std::string& shortcutPath) {
    // COM for the link object on this thread; a second initialisation is harmless.
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::string target;
    {
        ComPtr<IShellLinkW> link;
        ComPtr<IPersistFile> file;
        std::wstring path = desk::toWide(shortcutPath);
        wchar_t buf[MAX_PATH] = {};
        WIN32_FIND_DATAW data{};
        if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                       reinterpret_cast<void**>(link.out()))) &&
            SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.out()))) &&
            SUCCEEDED(file->Load(path.c_str(), STGM_READ)) &&
            SUCCEEDED(link->Resolve(owner_.window(), SLR_ANY_MATCH)) &&
            SUCCEEDED(link->GetPath(buf, MAX_PATH, &data, SLGP_SHORTPATH))) {
            // Not every shell honours SLGP_SHORTPATH (Wine gives the long form): ask the file system.
            wchar_t shortPath[MAX_PATH] = {};
            DWORD n = GetShortPathNameW(buf, shortPath, MAX_PATH);
            target = desk::fromWide(n > 0 && n < MAX_PATH ? shortPath : buf);
        }
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return target;
}

namespace {

// The shell's small icon for the file type of `path`; the file need not exist.
HICON fileTypeIcon(const std::wstring& path) {
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof info,
                        SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES))
        return nullptr;
    return info.hIcon;
}

std::wstring lowerExtension(const std::wstring& path) {
    std::size_t dot = path.find_last_of(L".\\/");
    if (dot == std::wstring::npos || path[dot] != L'.') return {};
    std::wstring ext = path.substr(dot);
    CharLowerBuffW(ext.data(), static_cast<DWORD>(ext.size()));
    return ext;
}

}  // namespace

Win32Shell::~Win32Shell() {
    for (auto& [ext, icon] : prefetched_)
        if (HICON h = icon.get()) DestroyIcon(h);
}

void Win32Shell::prefetchDrawingIcons() {
    for (const wchar_t* ext : {L".dwg", L".dxf"}) {
        if (prefetched_.count(ext)) continue;
        prefetched_[ext] = std::async(std::launch::async, [name = std::wstring(L"drawing") + ext] {
            // The shell wants COM on the thread that asks it.
            HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            HICON icon = fileTypeIcon(name);
            if (SUCCEEDED(com)) CoUninitialize();
            return icon;
        });
    }
}

int Win32Shell::AddFileIcon(const std::string& path) {
    std::wstring wide = desk::toWide(path);
    HICON icon = nullptr;
    if (auto it = prefetched_.find(lowerExtension(wide)); it != prefetched_.end()) {
        icon = it->second.get();
        prefetched_.erase(it);
    } else {
        icon = fileTypeIcon(wide);
    }
    if (!icon) return -1;
    int index = ImageList_AddIcon(images_, icon);
    DestroyIcon(icon);
    return index;
}

HICON folderIcon() {
    // The shell's own picture for folders is icon 4 of shell32.dll ("shell32.dll,3", the folder's
    // default icon).  Taken from there: asking the shell for it builds the whole system image list
    // first, which made up a large share of the program's start.  The drawings' icons need that list
    // only at a drop.
    // Its resources alone: the shell itself loads at the first drop.
    if (HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
        auto icon = static_cast<HICON>(LoadImageW(shell, MAKEINTRESOURCEW(4), IMAGE_ICON, cx, cy, 0));
        FreeLibrary(shell);  // the icon is a copy
        if (icon) return icon;
    }
    SHFILEINFOW info{};
    SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                   SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
    return info.hIcon;
}

}  // namespace mainwin::win32
