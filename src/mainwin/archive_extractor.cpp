#include "mainwin/archive_extractor.h"

#include "archive/archive.h"
#include "archive/nfc.h"
#include "base/files.h"
#include "base/utf8.h"
#include "mainwin/drawing_list.h"
#include "mainwin/texts.h"

#include <optional>
#include <system_error>
#include <utility>

namespace mainwin {

namespace fs = std::filesystem;

namespace {

bool isFolder(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return fs::is_directory(base::pathFromUtf8(path), ec);
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string archiveBaseName(const std::string& archivePath) {
    std::string name = lastPathComponent(archivePath);
    std::size_t dot = name.rfind('.');
    std::string base = base::trim(dot == std::string::npos ? name : name.substr(0, dot));
    if (base.empty() || base == "." || base == "..") base = base::trim(name);
    // An archive named on a Mac may carry a decomposed name; its folder is part of every drawing's path.
    return archive::composeNfc(base);
}

MainArchiveExtractor::MainArchiveExtractor(desk::MessageBoxUi& messageBoxes, FolderDialogs* folderDialogs,
                                           ArchiveHost host)
    : messageBoxes_(messageBoxes), folderDialogs_(folderDialogs), host_(std::move(host)) {}

desk::Hwnd MainArchiveExtractor::owner() const { return host_.owner ? host_.owner() : desk::kNullWindow; }

void MainArchiveExtractor::tell(const std::string& text) {
    messageBoxes_.show(owner(), kMessageCaption, text, desk::Buttons::Ok);
}

std::optional<std::string> MainArchiveExtractor::ExtractArchive(const std::string& archivePath,
                                                                const store::MainControls& controls) {
    const std::string ext = lowerExtension(archivePath);
    if ((ext == ".lzh" && !controls.lzh) || (ext == ".zip" && !controls.zip)) return std::nullopt;

    const std::string fileName = lastPathComponent(archivePath);

    // The kept folder is settled before anything is unpacked, so a declined choice costs nothing.
    std::optional<std::string> kept;
    if (controls.unLzhFolder) {
        if (controls.unLzhFolderFix) {
            if (!isFolder(host_.fixedFolder())) host_.chooseFixedFolder();
            std::string fixed = host_.fixedFolder();
            // No folder to keep the copy in: the temporary copy still joins the drop.
            if (isFolder(fixed)) {
                kept = fixed;
            } else {
                tell(std::string(kKeptCopySkippedText) + fileName);
            }
        } else {
            std::string chosen;
            bool ok = folderDialogs_ && folderDialogs_->BrowseForFolder(
                                            owner(), kKeptFolderBrowseTitle + fileName, kMyComputer, chosen);
            if (!ok || chosen.empty()) return std::nullopt;  // "CANCEL"
            kept = chosen;
        }
    }

    const fs::path folderPath = host_.temporaryFolder() / base::pathFromUtf8(archiveBaseName(archivePath));
    const std::string folder = base::pathToUtf8(folderPath);
    archive::ExtractOptions options;
    options.keepFolders = controls.unLzhAddFolder;

    const archive::ExtractReport report = archive::extractAll(base::pathFromUtf8(archivePath), folderPath, options);
    std::string problems = archive::reportText(report);

    if (kept) {
        const archive::ExtractReport keptReport =
            archive::extractAll(base::pathFromUtf8(archivePath), base::pathFromUtf8(*kept), options);
        std::string keptProblems = archive::reportText(keptReport);
        if (!keptProblems.empty() && keptProblems != problems) {
            if (!problems.empty()) problems += "\n\n";
            problems += kKeptCopyProblemsText + *kept + "\n" + keptProblems;
        }
        extractionFolders_.push_back(folder);
        keptFolders_.push_back(*kept);
        unpackedArchives_.push_back(archivePath);
    } else {
        remapWithoutKeptCopy(archivePath, folder);
    }

    if (!problems.empty()) tell(fileName + "\n\n" + problems);
    return folder;
}

void MainArchiveExtractor::remapWithoutKeptCopy(const std::string& archivePath, const std::string& folder) {
    // Unpacked again, without a kept copy, into a folder an earlier unpacking maps.  This same
    // archive's kept copy holds the same files, so the folder maps there; the files of another
    // archive of the same base name were replaced, and the temporary copy is now the only one.
    std::optional<std::size_t> latest;
    std::string target = folder;
    for (std::size_t i = extractionFolders_.size(); i-- > 0;) {
        if (extractionFolders_[i] != folder) continue;
        if (!latest) latest = i;
        if (keptFolders_[i] != folder &&
            base::foldCase(unpackedArchives_[i]) == base::foldCase(archivePath)) {
            target = keptFolders_[i];
            break;
        }
    }
    if (!latest || keptFolders_[*latest] == target) return;  // mapped so already
    extractionFolders_.push_back(folder);
    keptFolders_.push_back(target);
    unpackedArchives_.push_back(archivePath);
}

std::string MainArchiveExtractor::MapExtractedPath(const std::string& path) {
    // The latest unpacking into a folder is what the folder holds now, so it is looked up first; a
    // folder matches only as a whole path component at the start ("tmp\a" is not in "tmp\ab\x.dwg").
    for (std::size_t i = extractionFolders_.size(); i-- > 0;) {
        const std::string& folder = extractionFolders_[i];
        if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) continue;
        if (!isSeparator(path[folder.size()])) continue;
        std::string keptFolder = keptFolders_[i];
        std::string rest = path.substr(folder.size());
        // A drive root as kept folder ("D:\") already ends with its separator.
        if (!keptFolder.empty() && isSeparator(keptFolder.back())) rest.erase(0, 1);
        return keptFolder + rest;
    }
    return path;
}

}  // namespace mainwin
