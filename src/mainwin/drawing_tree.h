// The drawing tree: the model behind TreeView1.  Folder nodes carry nothing; file nodes carry the
// drawing's full path and count as drawings.  The window layer renders it through TreeListener and
// tells it when the user selects a node.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mainwin {

using NodeId = std::uint64_t;
inline constexpr NodeId kNoNode = 0;

enum class NodeKind { Folder, File };

// Picture index of a folder node: the first picture of ImageList1.
inline constexpr int kFolderPicture = 0;

struct TreeNode {
    NodeId id = kNoNode;
    NodeKind kind = NodeKind::Folder;
    std::string text;  // folder name, or file name with extension
    std::string path;  // file nodes: the drawing's full path; folder nodes: empty
    int picture = 0;   // picture and selected picture
    NodeId parent = kNoNode;
    std::vector<NodeId> children;  // in display order
};

// What the tree view is told.  Every call describes a change that has just been made to the model.
class TreeListener {
public:
    virtual ~TreeListener() = default;
    // A node appended as the last child of `parent` (kNoNode: at the root).
    virtual void nodeAdded(const TreeNode& node) = 0;
    // The node and every node below it are gone.
    virtual void nodeRemoved(NodeId id) = 0;
    // Every node is gone.
    virtual void treeCleared() = 0;
    // The selection moved to `id` (kNoNode: nothing selected).
    virtual void selectionChanged(NodeId id) = 0;
    // The node's text changed.
    virtual void nodeTextChanged(const TreeNode& node) = 0;
    // A drop begins: many nodes may follow, and the view may hold its drawing until fillEnds.
    virtual void fillStarts() {}
    virtual void fillEnds() {}
};

class DrawingTree {
public:
    void setListener(TreeListener* listener) { listener_ = listener; }

    // Appends a node as the last child of `parent` (kNoNode: at the root) and returns its id.
    NodeId add(NodeId parent, NodeKind kind, std::string text, std::string path, int picture);
    // Deletes the node and every node below it (the paths they carry go with them).
    void remove(NodeId id);
    void clear();
    // A node's text; the path it carries stays.
    void setText(NodeId id, std::string text);

    // Null for an id that is not (or no longer) in the tree.
    const TreeNode* node(NodeId id) const;
    const std::vector<NodeId>& roots() const { return roots_; }
    bool empty() const { return roots_.empty(); }

    NodeId selected() const { return selected_; }
    // Selects a node of the tree (the user clicked it, or a node was just added); kNoNode clears.
    void select(NodeId id);

    // Every node in display order: each node followed by the nodes below it, top to bottom.
    std::vector<NodeId> displayOrder() const;
    // The paths of the file nodes in display order.
    std::vector<std::string> filePaths() const;
    // Number of file nodes.
    int fileCount() const;

private:
    void collect(NodeId id, std::vector<NodeId>& out) const;
    void erase(NodeId id);

    std::map<NodeId, TreeNode> nodes_;
    std::vector<NodeId> roots_;
    NodeId selected_ = kNoNode;
    NodeId next_ = 1;
    TreeListener* listener_ = nullptr;
};

}  // namespace mainwin
