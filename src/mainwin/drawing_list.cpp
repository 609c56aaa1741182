#include "mainwin/drawing_list.h"

#include "archive/out_file.h"
#include "base/collate.h"
#include "base/files.h"
#include "base/utf8.h"
#include "mainwin/texts.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

namespace mainwin {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(base::pathFromUtf8(path), ec);
}

bool isFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(base::pathFromUtf8(path), ec);
}

// A folder below a listed folder is entered only when it is a real folder: following links and
// junctions could lead out of the dropped folder, and round in circles.
bool descends(const std::string& path) { return !archive::isLink(base::pathFromUtf8(path)); }

// The user's order without regard to case, as the set lists show names too.
bool caseLess(const std::string& a, const std::string& b) { return base::collateLess(a, b); }

}  // namespace

std::string lastPathComponent(const std::string& path) {
    std::size_t end = path.size();
    while (end > 0 && isSeparator(path[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && !isSeparator(path[start - 1])) --start;
    return path.substr(start, end - start);
}

std::string lowerExtension(const std::string& path) {
    std::string name = lastPathComponent(path);
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    return base::foldCase(name.substr(dot));
}

void sortPaths(std::vector<std::string>& paths, store::FileSort fileSort) {
    if (fileSort != store::FileSort::Ascending && fileSort != store::FileSort::Descending) return;
    std::stable_sort(paths.begin(), paths.end(), caseLess);
    if (fileSort == store::FileSort::Descending) std::reverse(paths.begin(), paths.end());
}

DrawingList::DrawingList(desk::MessageBoxUi& messageBoxes, ShellPort& shell, ArchiveExtractor& archives,
                         std::function<desk::Hwnd()> owner)
    : messageBoxes_(messageBoxes), shell_(shell), archives_(archives), owner_(std::move(owner)) {}

const std::vector<DrawingList::Entry>& DrawingList::listFolder(const std::string& folder) {
    if (!inDrop_) listed_.erase(folder);
    auto [it, added] = listed_.try_emplace(folder);
    std::vector<Entry>& out = it->second;
    if (!added) return out;
    for (const base::FolderEntry& e : base::listFolder(base::pathFromUtf8(folder)))
        out.push_back({base::pathToUtf8(e.path), base::pathToUtf8(e.path.filename()), e.folder});
    return out;
}

int DrawingList::DropFiles(const std::vector<std::string>& paths, const store::MainControls& controls,
                           DropOrder order) {
    dropList_ = paths;
    if (order == DropOrder::ByName) std::stable_sort(dropList_.begin(), dropList_.end(), caseLess);
    ProcessDrop(controls);
    return UpdateDrawingCount();
}

bool DrawingList::ProcessDrop(const store::MainControls& controls) {
    struct Forget {
        DrawingList& list;
        ~Forget() {
            list.listed_.clear();
            list.inDrop_ = false;
        }
    } forget{*this};
    listed_.clear();
    inDrop_ = true;
    const std::vector<std::string> expanded = expandDrop(controls);
    if (!holdsChosenKind(expanded, controls)) {
        messageBoxes_.show(owner_ ? owner_() : desk::kNullWindow, kNostrelCaption, kNoDrawingDroppedText,
                           desk::Buttons::Ok);
        return false;
    }
    addDropNodes(controls);
    return true;
}

std::vector<std::string> DrawingList::expandDrop(const store::MainControls& controls) {
    std::vector<std::string> work = dropList_;
    // What a folder listing found is known to be a folder or not: only the other paths are asked.
    enum class Kind { Unknown, Folder, Other };
    std::vector<Kind> kinds(work.size(), Kind::Unknown);
    std::set<std::string> archivesSeen;  // an archive that holds itself must not extract for ever
    std::set<std::string> targetsSeen;   // nor may shortcuts that lead round in a circle resolve for ever
    for (std::size_t i = 0; i < work.size(); ++i) {
        const std::string entry = work[i];
        if (kinds[i] == Kind::Folder || (kinds[i] == Kind::Unknown && isFolder(entry))) {
            for (const Entry& e : listFolder(entry)) {
                if (!e.folder || (controls.getChildFolder && descends(e.path))) {
                    work.push_back(e.path);
                    kinds.push_back(e.folder ? Kind::Folder : Kind::Other);
                }
            }
            continue;
        }
        std::optional<std::string> joins;
        std::string ext = lowerExtension(entry);
        if (ext == ".lnk") {
            std::string target = shell_.ResolveShortcut(entry);
            if (!target.empty() && isFile(target) && targetsSeen.insert(target).second) joins = target;
        } else if ((ext == ".lzh" || ext == ".zip") && archivesSeen.insert(entry).second) {
            joins = archives_.ExtractArchive(entry, controls);
            listed_.clear();  // the unpacking may have written into folders already read
        }
        if (joins) {
            work.push_back(*joins);
            kinds.push_back(Kind::Unknown);
            dropList_.push_back(*joins);
        }
    }
    return work;
}

bool DrawingList::holdsChosenKind(const std::vector<std::string>& paths,
                                  const store::MainControls& controls) {
    bool dwg = false;
    bool dxf = false;
    for (const std::string& path : paths) {
        std::string ext = lowerExtension(path);
        dwg = dwg || ext == ".dwg";
        dxf = dxf || ext == ".dxf";
    }
    if (controls.dwgChoose && controls.dxfChoose) return dwg || dxf;
    if (controls.dwgChoose) return dwg;
    if (controls.dxfChoose) return dxf;
    return true;
}

void DrawingList::addDropNodes(const store::MainControls& controls) {
    for (const std::string& entry : dropList_) {
        if (isFolder(entry)) {
            NodeId folderNode = AddTreeNode(kNoNode, entry, NodeKind::Folder, controls);
            ScanFolder(entry, controls);
            tree_.select(folderNode);
        } else {
            AddTreeNode(kNoNode, entry, NodeKind::File, controls);
        }
    }
}

bool DrawingList::takes(const std::string& path, const store::MainControls& controls) const {
    std::string ext = lowerExtension(path);
    return (ext == ".dwg" && controls.dwgChoose) || (ext == ".dxf" && controls.dxfChoose);
}

NodeId DrawingList::AddTreeNode(NodeId parent, const std::string& text, NodeKind kind,
                                const store::MainControls& controls) {
    if (kind == NodeKind::File && !takes(text, controls)) return parent;
    int picture = kind == NodeKind::Folder ? kFolderPicture : FileIconIndex(text);
    NodeId id = tree_.add(parent, kind, lastPathComponent(text), kind == NodeKind::File ? text : std::string(), picture);
    tree_.select(id);
    return id;
}

void DrawingList::ScanFolder(const std::string& folder, const store::MainControls& controls) {
    const NodeId parent = tree_.selected();
    for (const Entry& e : listFolder(folder)) {
        if (e.folder && controls.getChildFolder && descends(e.path)) {
            AddTreeNode(parent, e.name, NodeKind::Folder, controls);
            ScanFolder(e.path, controls);
        } else {
            AddTreeNode(parent, e.path, NodeKind::File, controls);
        }
    }
}

int DrawingList::FileIconIndex(const std::string& path) {
    std::string ext = lowerExtension(path);
    if (ext == ".dwg" && dwgIcon_ >= 0) return dwgIcon_;
    if (ext == ".dxf" && dxfIcon_ >= 0) return dxfIcon_;
    int index = shell_.AddFileIcon(path);
    if (ext == ".dwg") dwgIcon_ = index;
    if (ext == ".dxf") dxfIcon_ = index;
    return index;
}

int DrawingList::UpdateDrawingCount() {
    drawingCount_ = tree_.fileCount();
    return drawingCount_;
}

int DrawingList::DeletePopClick() {
    NodeId selected = tree_.selected();
    if (selected == kNoNode) return drawingCount_;
    tree_.remove(selected);
    if (UpdateDrawingCount() == 0) resetIconCache();
    return drawingCount_;
}

int DrawingList::ClearBtnClick() {
    tree_.clear();
    drawingCount_ = 0;
    resetIconCache();
    return 0;
}

void DrawingList::resetIconCache() {
    dwgIcon_ = -1;
    dxfIcon_ = -1;
}

void DrawingList::BuildDrawingList(const store::MainControls& controls) {
    drawingList_ = tree_.filePaths();
    SortDrawingList(controls.fileSort);
    if (controls.modifySave) {
        for (std::string& path : drawingList_) path = archives_.MapExtractedPath(path);
    }
}

std::vector<std::string> DrawingList::listFilePaths() const {
    std::vector<std::string> paths = tree_.filePaths();
    for (std::string& path : paths) path = archives_.MapExtractedPath(path);
    return paths;
}

void DrawingList::SortDrawingList(store::FileSort fileSort) { sortPaths(drawingList_, fileSort); }

}  // namespace mainwin
