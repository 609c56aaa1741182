// Saving the clipboard whole and putting it back: every format the owner put there, as copies of
// its own, so that the user's clipboard survives a program (AutoCAD) that empties it.
#include "desk/win32/clipboard_content.h"

#include <cstring>
#include <utility>

namespace desk {

namespace {

// A format Windows makes by itself from another one of its family when a program asks for it.  Of
// each family only the format met first is kept (the one the owner put: Windows lists what it
// makes after what was put); Windows makes the others again from it once it is back.
int synthesisFamily(UINT format) {
    switch (format) {
        case CF_TEXT:
        case CF_OEMTEXT:
        case CF_UNICODETEXT: return 1;
        case CF_BITMAP:
        case CF_DIB:
        case CF_DIBV5: return 2;
        case CF_ENHMETAFILE:
        case CF_METAFILEPICT: return 3;
        default: return 0;
    }
}

// Formats whose data cannot be carried over: the owner paints them itself (CF_OWNERDISPLAY), their
// handles mean something only to the owner (the private range), or they name the owner's own window
// (OLE's "DataObject", which would point a later paste at an owner that no longer holds it).
bool carriedOver(UINT format) {
    if (format == CF_OWNERDISPLAY) return false;
    if (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) return false;
    if (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST) return false;
    if (format >= 0xC000) {
        wchar_t name[64] = {};
        if (GetClipboardFormatNameW(format, name, 64) > 0 && std::wcscmp(name, L"DataObject") == 0)
            return false;
    }
    return true;
}

HGLOBAL copyGlobal(HGLOBAL from) {
    SIZE_T size = GlobalSize(from);
    if (size == 0) return nullptr;
    const void* p = GlobalLock(from);
    if (!p) return nullptr;
    HGLOBAL to = GlobalAlloc(GMEM_MOVEABLE, size);
    if (to) {
        if (void* q = GlobalLock(to)) {
            std::memcpy(q, p, size);
            GlobalUnlock(to);
        } else {
            GlobalFree(to);
            to = nullptr;
        }
    }
    GlobalUnlock(from);
    return to;
}

HPALETTE copyPalette(HPALETTE from) {
    WORD count = 0;
    if (GetObjectW(from, sizeof(count), &count) == 0 || count == 0) return nullptr;
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
    log->palVersion = 0x300;
    log->palNumEntries = count;
    GetPaletteEntries(from, 0, count, log->palPalEntry);
    return CreatePalette(log);
}

// A METAFILEPICT in global memory holds a metafile handle: both are copied.
HGLOBAL copyMetafilePict(HGLOBAL from) {
    const auto* pict = static_cast<const METAFILEPICT*>(GlobalLock(from));
    if (!pict) return nullptr;
    METAFILEPICT copy = *pict;
    GlobalUnlock(from);
    copy.hMF = CopyMetaFileW(copy.hMF, nullptr);
    if (!copy.hMF) return nullptr;
    HGLOBAL to = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    auto* p = to ? static_cast<METAFILEPICT*>(GlobalLock(to)) : nullptr;
    if (!p) {
        if (to) GlobalFree(to);
        DeleteMetaFile(copy.hMF);
        return nullptr;
    }
    *p = copy;
    GlobalUnlock(to);
    return to;
}

}  // namespace

ClipboardKind kindOf(UINT format) {
    switch (format) {
        case CF_BITMAP:
        case CF_DSPBITMAP: return ClipboardKind::Bitmap;
        case CF_ENHMETAFILE:
        case CF_DSPENHMETAFILE: return ClipboardKind::EnhMetafile;
        case CF_METAFILEPICT:
        case CF_DSPMETAFILEPICT: return ClipboardKind::MetafilePict;
        case CF_PALETTE: return ClipboardKind::Palette;
        default: return ClipboardKind::Memory;
    }
}

HANDLE copyClipboardHandle(ClipboardKind kind, HANDLE from) {
    if (!from) return nullptr;
    switch (kind) {
        case ClipboardKind::Bitmap: return CopyImage(from, IMAGE_BITMAP, 0, 0, 0);
        case ClipboardKind::EnhMetafile: return CopyEnhMetaFileW(static_cast<HENHMETAFILE>(from), nullptr);
        case ClipboardKind::MetafilePict: return copyMetafilePict(from);
        case ClipboardKind::Palette: return copyPalette(static_cast<HPALETTE>(from));
        case ClipboardKind::Memory: return copyGlobal(from);
    }
    return nullptr;
}

void freeClipboardHandle(ClipboardKind kind, HANDLE h) {
    if (!h) return;
    switch (kind) {
        case ClipboardKind::Bitmap:
        case ClipboardKind::Palette: DeleteObject(h); break;
        case ClipboardKind::EnhMetafile: DeleteEnhMetaFile(static_cast<HENHMETAFILE>(h)); break;
        case ClipboardKind::MetafilePict:
            if (const auto* pict = static_cast<const METAFILEPICT*>(GlobalLock(h))) {
                DeleteMetaFile(pict->hMF);
                GlobalUnlock(h);
            }
            GlobalFree(h);
            break;
        case ClipboardKind::Memory: GlobalFree(h); break;
    }
}

Win32ClipboardContent::~Win32ClipboardContent() {
    for (const Format& f : formats_) freeClipboardHandle(f.kind, f.handle);
}

void Win32ClipboardContent::takeOpenClipboard() {
    bool families[4] = {};
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
        if (!carriedOver(format)) continue;
        int family = synthesisFamily(format);
        if (family != 0) {
            if (families[family]) continue;
            families[family] = true;
        }
        // Asking for the data makes an owner that renders late render it now.
        HANDLE h = GetClipboardData(format);
        const ClipboardKind kind = kindOf(format);
        if (HANDLE copy = copyClipboardHandle(kind, h)) formats_.push_back({format, kind, copy});
    }
}

bool Win32ClipboardContent::putOnOpenClipboard() const {
    bool all = true;
    for (const Format& f : formats_) {
        HANDLE copy = copyClipboardHandle(f.kind, f.handle);
        // On success the system owns the copy.
        if (!copy || !SetClipboardData(f.format, copy)) {
            freeClipboardHandle(f.kind, copy);
            all = false;
        }
    }
    return all;
}

}  // namespace desk
