// The main window's ports as tests see them: a view that records what it was told and hands back
// the control values a test sets, a tree view that mirrors the model, and a shell with scripted
// shortcuts and numbered icons.
#pragma once

#include "mainwin/ports.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace mainwin::test {

class FakeView : public MainView {
public:
    // What the user sees in the options panel; tests change it as a user would.
    store::MainControls controls;
    base::WindowBounds windowBounds{0, 0, 100, 100};
    bool panelVisible = false;
    std::string modeCaption;
    std::map<ControlGroup, bool> groups;
    std::map<MainCommand, bool> commands;
    struct PlotButton {
        std::string caption;
        bool visible = false;
    };
    PlotButton buttons[4];
    std::vector<std::string> buttonSets;
    int buttonSetSelected = -2;
    std::vector<std::string> papers;
    int drawingCount = -1;
    std::string folderFixHint;
    int showControlsCalls = 0;
    std::vector<base::WindowBounds> boundsSet;
    // Commands that were disabled at some point.
    std::vector<MainCommand> disabledCommands;

    store::MainControls readControls() override { return controls; }
    void showControls(const store::MainControls& c) override {
        controls = c;
        ++showControlsCalls;
    }
    base::WindowBounds bounds() override { return windowBounds; }
    void setBounds(const base::WindowBounds& b) override {
        windowBounds = b;
        boundsSet.push_back(b);
    }
    void setOptionsPanel(bool visible, const std::string& caption) override {
        panelVisible = visible;
        modeCaption = caption;
    }
    void setGroupEnabled(ControlGroup g, bool enabled) override { groups[g] = enabled; }
    void setCommandEnabled(MainCommand c, bool enabled) override {
        commands[c] = enabled;
        if (!enabled) disabledCommands.push_back(c);
    }
    void setPlotButton(int index, const std::string& caption, bool visible) override {
        buttons[index] = {caption, visible};
    }
    void setButtonSets(const std::vector<std::string>& names, int selected) override {
        buttonSets = names;
        buttonSetSelected = selected;
    }
    void setLayoutPapers(const std::vector<std::string>& names, int selected) override {
        papers = names;
        controls.layoutSizeIndex = selected;
    }
    void setDrawingCount(int count) override { drawingCount = count; }
    void setFolderFixHint(const std::string& folder) override { folderFixHint = folder; }
};

// Mirrors the tree as a tree view would hold it, from the listener's calls alone.
class FakeTreeView : public TreeListener {
public:
    struct Item {
        NodeId parent = kNoNode;
        std::string text;
        int picture = 0;
    };
    std::map<NodeId, Item> items;
    NodeId selected = kNoNode;
    int fillsStarted = 0;
    int fillsEnded = 0;

    void nodeAdded(const TreeNode& n) override { items[n.id] = {n.parent, n.text, n.picture}; }
    void nodeRemoved(NodeId id) override {
        std::vector<NodeId> doomed{id};
        for (std::size_t i = 0; i < doomed.size(); ++i)
            for (const auto& [k, v] : items)
                if (v.parent == doomed[i]) doomed.push_back(k);
        for (NodeId d : doomed) items.erase(d);
    }
    void treeCleared() override { items.clear(); }
    void selectionChanged(NodeId id) override { selected = id; }
    void nodeTextChanged(const TreeNode& n) override { items[n.id].text = n.text; }
    void fillStarts() override { ++fillsStarted; }
    void fillEnds() override { ++fillsEnded; }
};

class FakeShell : public ShellPort {
public:
    std::map<std::string, std::string> shortcuts;  // shortcut path -> target
    std::vector<std::string> iconRequests;
    int resolveCalls = 0;

    // After kResolveGuard calls nothing resolves any more, so a drop that would go round in circles
    // ends and its test fails instead of hanging.
    static constexpr int kResolveGuard = 1000;
    std::string ResolveShortcut(const std::string& path) override {
        if (++resolveCalls > kResolveGuard) return {};
        auto it = shortcuts.find(path);
        return it == shortcuts.end() ? std::string() : it->second;
    }
    // Pictures 1, 2, ... (0 is the folder picture).
    int AddFileIcon(const std::string& path) override {
        iconRequests.push_back(path);
        return static_cast<int>(iconRequests.size());
    }
};

}  // namespace mainwin::test
