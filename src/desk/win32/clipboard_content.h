// The clipboard's whole content as Win32Desktop::saveClipboard keeps it.
#pragma once

#include "desk/desktop.h"

#include <windows.h>

#include <vector>

namespace desk {

// How a format's data is held: global memory, or a GDI object that must be duplicated as such.
enum class ClipboardKind { Memory, Bitmap, EnhMetafile, MetafilePict, Palette };
ClipboardKind kindOf(UINT format);
// A copy of a clipboard handle of that kind; null when it cannot be copied.
HANDLE copyClipboardHandle(ClipboardKind kind, HANDLE from);
void freeClipboardHandle(ClipboardKind kind, HANDLE h);

class Win32ClipboardContent : public ClipboardContent {
public:
    Win32ClipboardContent() = default;
    ~Win32ClipboardContent() override;
    Win32ClipboardContent(const Win32ClipboardContent&) = delete;
    Win32ClipboardContent& operator=(const Win32ClipboardContent&) = delete;

    std::size_t formatCount() const override { return formats_.size(); }
    // Copies every format of the clipboard, which the caller has opened.
    void takeOpenClipboard();
    // Puts copies of the formats on the clipboard, which the caller has opened and emptied; false
    // when one of them could not be put.
    bool putOnOpenClipboard() const;

private:
    struct Format {
        UINT format;
        ClipboardKind kind;
        HANDLE handle;  // owned
    };
    std::vector<Format> formats_;
};

}  // namespace desk
