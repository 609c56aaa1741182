#include "mainwin/drawing_tree.h"

#include <algorithm>
#include <utility>

namespace mainwin {

NodeId DrawingTree::add(NodeId parent, NodeKind kind, std::string text, std::string path, int picture) {
    if (parent != kNoNode && !nodes_.count(parent)) parent = kNoNode;
    TreeNode n;
    n.id = next_++;
    n.kind = kind;
    n.text = std::move(text);
    if (kind == NodeKind::File) n.path = std::move(path);
    n.picture = picture;
    n.parent = parent;
    if (parent == kNoNode) {
        roots_.push_back(n.id);
    } else {
        nodes_.at(parent).children.push_back(n.id);
    }
    NodeId id = n.id;
    const TreeNode& stored = nodes_.emplace(id, std::move(n)).first->second;
    if (listener_) listener_->nodeAdded(stored);
    return id;
}

void DrawingTree::erase(NodeId id) {
    auto it = nodes_.find(id);
    if (it == nodes_.end()) return;
    std::vector<NodeId> children = it->second.children;
    for (NodeId c : children) erase(c);
    nodes_.erase(id);
}

void DrawingTree::remove(NodeId id) {
    const TreeNode* n = node(id);
    if (!n) return;
    std::vector<NodeId>& siblings = n->parent == kNoNode ? roots_ : nodes_.at(n->parent).children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
    std::vector<NodeId> gone;
    collect(id, gone);
    bool selectionGone = std::find(gone.begin(), gone.end(), selected_) != gone.end();
    erase(id);
    if (listener_) listener_->nodeRemoved(id);
    if (selectionGone) {
        selected_ = kNoNode;
        if (listener_) listener_->selectionChanged(selected_);
    }
}

void DrawingTree::clear() {
    nodes_.clear();
    roots_.clear();
    selected_ = kNoNode;
    if (listener_) listener_->treeCleared();
}

const TreeNode* DrawingTree::node(NodeId id) const {
    auto it = nodes_.find(id);
    return it == nodes_.end() ? nullptr : &it->second;
}

void DrawingTree::setText(NodeId id, std::string text) {
    auto it = nodes_.find(id);
    if (it == nodes_.end()) return;
    it->second.text = std::move(text);
    if (listener_) listener_->nodeTextChanged(it->second);
}

void DrawingTree::select(NodeId id) {
    if (id != kNoNode && !nodes_.count(id)) id = kNoNode;
    if (id == selected_) return;
    selected_ = id;
    if (listener_) listener_->selectionChanged(id);
}

void DrawingTree::collect(NodeId id, std::vector<NodeId>& out) const {
    const TreeNode* n = node(id);
    if (!n) return;
    out.push_back(id);
    for (NodeId c : n->children) collect(c, out);
}

std::vector<NodeId> DrawingTree::displayOrder() const {
    std::vector<NodeId> out;
    for (NodeId r : roots_) collect(r, out);
    return out;
}

std::vector<std::string> DrawingTree::filePaths() const {
    std::vector<std::string> out;
    for (NodeId id : displayOrder()) {
        const TreeNode& n = nodes_.at(id);
        if (n.kind == NodeKind::File) out.push_back(n.path);
    }
    return out;
}

int DrawingTree::fileCount() const {
    int count = 0;
    for (const auto& [id, n] : nodes_)
        if (n.kind == NodeKind::File) ++count;
    return count;
}

}  // namespace mainwin
