// Drops onto the main window, the drawing tree they fill, and the drawing list a plot press takes
// from it.
//
//   DrawingList list(boxes, shell, archives);
//   list.tree().setListener(&treeView);
//   list.DropFiles(paths, controls);            // WM_DROPFILES, or the command line
//   list.BuildDrawingList(controls);            // at a plot press
//   list.drawingList() ...
//
// Ordering "without regard to letter case in the user's locale" is base::compareNoCase: ASCII and
// full-width letters folded, then code point order.  For Japanese paths this matches what users see
// in Explorer for letters and digits; kana and kanji come in code point order.
#pragma once

#include "desk/message_box.h"
#include "mainwin/drawing_tree.h"
#include "mainwin/ports.h"
#include "store/main_settings.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mainwin {

// The last path component ("\" or "/" separated; a trailing separator is ignored).
std::string lastPathComponent(const std::string& path);
// The extension with its dot, lower-cased ("a.DWG" -> ".dwg"); empty when there is none.
std::string lowerExtension(const std::string& path);
// Orders paths in place as FileSortRadioGroup asks: Ascending (the user's order without regard to
// case, base/collate.h; duplicates kept), Descending the exact reverse of that, AsListed ("選択順")
// and None unchanged.
void sortPaths(std::vector<std::string>& paths, store::FileSort fileSort);

class DrawingList {
public:
    // `owner`: the owner of the drop refusal message, read when it is shown (none when empty).
    DrawingList(desk::MessageBoxUi& messageBoxes, ShellPort& shell, ArchiveExtractor& archives,
                std::function<desk::Hwnd()> owner = {});

    DrawingTree& tree() { return tree_; }
    const DrawingTree& tree() const { return tree_; }

    // --- a drop ----------------------------------------------------------------------------------
    // The drop message: the dropped paths become the drop list, sorted without regard to case
    // (DropOrder::ByName), then ProcessDrop and UpdateDrawingCount.  Paths are taken whole.  A
    // drawing list file keeps its own order (DropOrder::AsGiven): the user made it, where the shell
    // hands a drop's items in an order of its own.  Returns the drawing count.
    enum class DropOrder { ByName, AsGiven };
    int DropFiles(const std::vector<std::string>& paths, const store::MainControls& controls,
                  DropOrder order = DropOrder::ByName);
    // Turns the drop list into tree nodes (expansion, kind check, nodes).  False when the drop was
    // refused with "データがDropされていません。".
    bool ProcessDrop(const store::MainControls& controls);
    // For a file, `text` is its full path; for a folder, a folder name or path.  Returns the new
    // node, or `parent` when the file is not of a chosen kind.
    NodeId AddTreeNode(NodeId parent, const std::string& text, NodeKind kind,
                       const store::MainControls& controls);
    // Adds the folder's contents below the selected node.
    void ScanFolder(const std::string& folder, const store::MainControls& controls);
    // Picture index of a file, asking the shell once per ".dwg" / ".dxf" until the cache is emptied.
    int FileIconIndex(const std::string& path);
    // Counts the file nodes; the count to show in dwgNoLabel.
    int UpdateDrawingCount();

    // --- the tree's commands ---------------------------------------------------------------------
    // "取り消し": deletes the selected node with every node below it; nothing when none is selected.
    // Empties the icon cache when no file node is left.  Returns the drawing count.
    int DeletePopClick();
    // "クリア": deletes every node, empties the icon cache.  Returns 0.
    int ClearBtnClick();
    void resetIconCache();

    // --- the drawing list ------------------------------------------------------------------------
    // The file nodes' paths in display order, sorted by FileSortRadioGroup, and mapped to the kept
    // folders of extracted archives when "印刷ﾃﾞﾊﾞｲｽを保存" is checked.
    void BuildDrawingList(const store::MainControls& controls);
    void SortDrawingList(store::FileSort fileSort);
    const std::vector<std::string>& drawingList() const { return drawingList_; }
    // What a drawing list file keeps: the file nodes' paths in display order, each drawing unpacked
    // from an archive named by its kept copy where it has one (the temporary folder is emptied at
    // the next start).
    std::vector<std::string> listFilePaths() const;
    int drawingCount() const { return drawingCount_; }
    // The paths of the last drop, shortcut targets and extraction folders included.
    const std::vector<std::string>& dropList() const { return dropList_; }
    int dwgIconIndex() const { return dwgIcon_; }
    int dxfIconIndex() const { return dxfIcon_; }

private:
    // Files and subfolders of a folder, "." and ".." skipped, in the file system's order.
    struct Entry {
        std::string path;
        std::string name;
        bool folder;
    };
    // During a drop each folder is read once: the kind check and the nodes walk the same folders,
    // and on Windows every entry read costs a file system call.
    const std::vector<Entry>& listFolder(const std::string& folder);
    // The steps of ProcessDrop.  Expansion: folders are listed, shortcuts resolved, archives
    // extracted; what a shortcut or an archive yields joins the drop list too, each shortcut target
    // and each archive once.  Returns every path met, for the kind check.
    std::vector<std::string> expandDrop(const store::MainControls& controls);
    // False when none of `paths` is a drawing of a chosen kind.
    static bool holdsChosenKind(const std::vector<std::string>& paths, const store::MainControls& controls);
    // The nodes, in the order of the drop list.
    void addDropNodes(const store::MainControls& controls);
    bool takes(const std::string& path, const store::MainControls& controls) const;

    desk::MessageBoxUi& messageBoxes_;
    ShellPort& shell_;
    ArchiveExtractor& archives_;
    std::function<desk::Hwnd()> owner_;
    DrawingTree tree_;
    std::vector<std::string> dropList_;
    std::map<std::string, std::vector<Entry>> listed_;  // the folders read in this drop
    bool inDrop_ = false;
    std::vector<std::string> drawingList_;
    int drawingCount_ = 0;
    int dwgIcon_ = -1;
    int dxfIcon_ = -1;
};

}  // namespace mainwin
