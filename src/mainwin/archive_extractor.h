// Archives in a drop: each LZH or ZIP archive is unpacked into a folder below the temporary folder
// that then joins the drop, and on request a second time into a kept folder (chosen per archive, or
// the fixed extraction folder) so that the copies outlive the program.  The drawing list can then
// name the kept copies (MapExtractedPath).
//
//   MainArchiveExtractor archives(boxes, &folderDialogs, host);
//   archives.ExtractArchive("D:\\in\\plans.lzh", controls);   // -> "<program>\\tmp\\plans"
//   archives.MapExtractedPath("<program>\\tmp\\plans\\a.dwg");  // -> "<kept>\\a.dwg"
#pragma once

#include "desk/message_box.h"
#include "mainwin/ports.h"
#include "store/main_settings.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mainwin {

// What the extractor asks of the main window, read at each call: the temporary folder, the fixed
// extraction folder ("FIXARCHIVEOPENDIR"), FolderFixSpeedButtonClick, and the owner of its messages and
// of the folder browser.
struct ArchiveHost {
    std::function<std::filesystem::path()> temporaryFolder;
    std::function<std::string()> fixedFolder;
    std::function<void()> chooseFixedFolder;
    std::function<desk::Hwnd()> owner;
};

// The archive's file name without its extension, blanks and control characters removed at both
// ends, in the composed form Windows gives names.  A name that would leave nothing usable as a folder
// name ("", ".", "..") gives the whole file name instead, so that an archive never unpacks into the
// temporary folder itself or above it.
std::string archiveBaseName(const std::string& archivePath);

class MainArchiveExtractor : public ArchiveExtractor {
public:
    MainArchiveExtractor(desk::MessageBoxUi& messageBoxes, FolderDialogs* folderDialogs, ArchiveHost host);

    // ".lzh" only while "LZH解凍" is checked and ".zip" only while "Zip解凍" is checked; otherwise the
    // archive is passed over (nothing).  Nothing too when the user declines to choose a kept folder.
    // Members that could not be unpacked, or an archive that could not be read to its end, are told
    // in one message; what was unpacked still joins the drop.  What the Mac's Finder and Explorer
    // leave in archives ("__MACOSX", "._" files, ".DS_Store", "Thumbs.db") is neither unpacked nor told.
    std::optional<std::string> ExtractArchive(const std::string& archivePath,
                                              const store::MainControls& controls) override;
    std::string MapExtractedPath(const std::string& path) override;

    // Entry i of both lists belongs to the same unpacking; never shortened.
    const std::vector<std::string>& extractionFolders() const { return extractionFolders_; }
    const std::vector<std::string>& keptFolders() const { return keptFolders_; }

private:
    desk::Hwnd owner() const;
    void tell(const std::string& text);
    // Points `folder` at what it holds after `archivePath` was unpacked there without a kept copy.
    void remapWithoutKeptCopy(const std::string& archivePath, const std::string& folder);

    desk::MessageBoxUi& messageBoxes_;
    FolderDialogs* folderDialogs_;
    ArchiveHost host_;
    std::vector<std::string> extractionFolders_;
    std::vector<std::string> keptFolders_;
    std::vector<std::string> unpackedArchives_;  // the archive of entry i of both lists
};

}  // namespace mainwin
