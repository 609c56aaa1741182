// Drops, the drawing tree and the drawing list, in a temporary folder with the shell faked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/files.h"
#include "desk/fake/scripted_message_box.h"
#include "fakes.h"
#include "lzh_writer.h"
#include "mainwin/archive_extractor.h"
#include "mainwin/drawing_list.h"
#include "mainwin/texts.h"

namespace mainwin::test {
namespace {

namespace fs = std::filesystem;

class DropTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("dv mainwin drop-" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        list.tree().setListener(&view);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Paths as the folder listing gives them ("\\" on Windows).
    std::string path(const std::string& relative) const {
        return base::pathToUtf8((dir / base::pathFromUtf8(relative)).make_preferred());
    }
    std::string touch(const std::string& relative) {
        fs::path p = (dir / base::pathFromUtf8(relative)).make_preferred();
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
        return base::pathToUtf8(p);
    }
    // The folder of the example: a.dwg, b.dxf, c.txt and a subfolder s with d.dwg.
    std::string exampleFolder() {
        touch("F/a.dwg");
        touch("F/b.dxf");
        touch("F/c.txt");
        touch("F/s/d.dwg");
        return path("F");
    }
    // The tree as lines "text" indented by two blanks per level; children in name order, since the
    // file system's listing order is not fixed here.
    std::vector<std::string> shape() const {
        std::vector<std::string> out;
        const DrawingTree& t = list.tree();
        auto walk = [&](auto&& self, const std::vector<NodeId>& ids, int depth, bool sortThem) -> void {
            std::vector<NodeId> v = ids;
            if (sortThem)
                std::sort(v.begin(), v.end(), [&](NodeId a, NodeId b) { return t.node(a)->text < t.node(b)->text; });
            for (NodeId id : v) {
                const TreeNode* n = t.node(id);
                out.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + n->text +
                              (n->kind == NodeKind::Folder ? "/" : ""));
                self(self, n->children, depth + 1, true);
            }
        };
        walk(walk, t.roots(), 0, false);
        return out;
    }

    fs::path dir;
    desk::ScriptedMessageBoxUi boxes;
    FakeShell shell;
    // The main window's extractor, unpacking below dir/tmp; no kept folders.
    MainArchiveExtractor archives{boxes, nullptr,
                                  ArchiveHost{[this] { return dir / "tmp"; }, [] { return std::string(); },
                                              [] {}, [] { return desk::kNullWindow; }}};
    FakeTreeView view;
    DrawingList list{boxes, shell, archives};
    store::MainControls controls;
};

TEST_F(DropTest, AFolderBecomesAFolderNodeWithItsDrawingsAndSubfoldersOnlyWhenAsked) {
    std::string folder = exampleFolder();
    EXPECT_EQ(list.DropFiles({folder}, controls), 2);
    EXPECT_EQ(shape(), (std::vector<std::string>{"F/", "  a.dwg", "  b.dxf"}));
    const TreeNode* root = list.tree().node(list.tree().roots()[0]);
    EXPECT_EQ(root->picture, kFolderPicture);
    EXPECT_EQ(list.tree().selected(), root->id) << "the folder node is selected after its scan";
    for (NodeId c : root->children) {
        const TreeNode* n = list.tree().node(c);
        EXPECT_EQ(n->path, base::pathToUtf8(base::pathFromUtf8(folder) / base::pathFromUtf8(n->text)));
    }
    EXPECT_TRUE(boxes.shown().empty());

    list.ClearBtnClick();
    controls.getChildFolder = true;
    EXPECT_EQ(list.DropFiles({folder}, controls), 3);
    EXPECT_EQ(shape(), (std::vector<std::string>{"F/", "  a.dwg", "  b.dxf", "  s/", "    d.dwg"}));
    // The tree view got the same tree.
    EXPECT_EQ(view.items.size(), 5u);
}

TEST_F(DropTest, TheChosenKindsDecideWhatIsTakenAndARefusedDropChangesNothing) {
    std::string dxf1 = touch("x/one.dxf"), dxf2 = touch("x/two.dxf");
    std::string dwg = touch("x/keep.dwg");
    list.DropFiles({dwg}, controls);
    auto before = shape();

    // Only "DWG選択": a drop of .dxf files only is refused.
    controls.dxfChoose = false;
    EXPECT_EQ(list.DropFiles({dxf1, dxf2}, controls), 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "データがDropされていません。");
    EXPECT_EQ(boxes.shown()[0].caption, "Nostrelメッセージ");
    EXPECT_EQ(boxes.shown()[0].buttons, desk::Buttons::Ok);
    EXPECT_EQ(shape(), before);

    // Only "Dxf選択": .dwg is left out of a mixed drop.
    boxes.clear();
    controls.dwgChoose = false;
    controls.dxfChoose = true;
    EXPECT_EQ(list.DropFiles({dxf1, dwg}, controls), 2);
    EXPECT_EQ(shape(), (std::vector<std::string>{"keep.dwg", "one.dxf"}));
    EXPECT_TRUE(boxes.shown().empty());

    // Neither: folders become empty folder nodes, nothing else, no message.
    list.ClearBtnClick();
    controls.dxfChoose = false;
    EXPECT_EQ(list.DropFiles({path("x"), dxf2}, controls), 0);
    EXPECT_EQ(shape(), (std::vector<std::string>{"x/"}));
    EXPECT_TRUE(boxes.shown().empty());

    // Both: a folder of text files only is refused.
    controls.dwgChoose = controls.dxfChoose = true;
    touch("t/readme.txt");
    list.DropFiles({path("t")}, controls);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(DropTest, CapitalExtensionsAndTheSameDrawingTwice) {
    std::string upper = touch("PLAN.DWG"), mixed = touch("Sect.Dxf");
    EXPECT_EQ(list.DropFiles({upper, mixed}, controls), 2);
    EXPECT_EQ(list.DropFiles({upper}, controls), 3);
    EXPECT_EQ(shape(), (std::vector<std::string>{"PLAN.DWG", "Sect.Dxf", "PLAN.DWG"}));
    list.BuildDrawingList(controls);
    EXPECT_EQ(list.drawingList(), (std::vector<std::string>{upper, upper, mixed}));
    // One shell call per kind: the .DWG icon is cached under ".dwg".
    EXPECT_EQ(shell.iconRequests.size(), 2u);
    EXPECT_EQ(list.tree().node(list.tree().roots()[2])->picture, list.dwgIconIndex());
}

TEST_F(DropTest, DroppedPathsAreSortedWithoutRegardToCaseBeforeTheyBecomeNodes) {
    std::string b = touch("b.dwg"), a = touch("A.dwg"), c = touch("c.dwg");
    list.DropFiles({c, b, a}, controls);
    EXPECT_EQ(shape(), (std::vector<std::string>{"A.dwg", "b.dwg", "c.dwg"}));
}

TEST_F(DropTest, TheThreeSortOrdersOfTheDrawingList) {
    // Tree order: C:\b\1.dwg before C:\a\2.dwg (two drops).
    std::string b1 = touch("b/1.dwg"), a2 = touch("a/2.dwg"), b0 = touch("B/0.dwg");
    list.DropFiles({b1}, controls);
    list.DropFiles({a2}, controls);
    list.DropFiles({b0}, controls);
    struct Case {
        store::FileSort sort;
        std::vector<std::string> expected;
    };
    for (const Case& c :
         {Case{store::FileSort::Ascending, {a2, b0, b1}}, Case{store::FileSort::Descending, {b1, b0, a2}},
          Case{store::FileSort::AsListed, {b1, a2, b0}}, Case{store::FileSort::None, {b1, a2, b0}}}) {
        controls.fileSort = c.sort;
        list.BuildDrawingList(controls);
        EXPECT_EQ(list.drawingList(), c.expected) << store::numberOf(c.sort);
    }
    std::vector<std::string> dup{"x\\B.dwg", "x\\a.dwg", "X\\b.dwg"};
    sortPaths(dup, store::FileSort::Ascending);
    EXPECT_EQ(dup, (std::vector<std::string>{"x\\a.dwg", "x\\B.dwg", "X\\b.dwg"})) << "equal paths keep their order";
    sortPaths(dup, store::FileSort::Descending);
    EXPECT_EQ(dup, (std::vector<std::string>{"X\\b.dwg", "x\\B.dwg", "x\\a.dwg"})) << "the exact reverse";
}

TEST_F(DropTest, ShortcutsToExistingDrawingsAddTheirTargetsAfterTheDroppedItems) {
    std::string target = touch("far/TARGET~1.DWG");
    std::string folderTarget = path("far");
    std::string direct = touch("direct.dwg");
    std::string toDrawing = touch("z.lnk"), toFolder = touch("a.lnk"), broken = touch("b.LNK"), missing = touch("m.lnk");
    std::string inFolder = touch("sub/inner.lnk");
    std::string innerTarget = touch("far/inner.dxf");
    shell.shortcuts = {{toDrawing, target}, {toFolder, folderTarget}, {missing, path("far/gone.dwg")}, {inFolder, innerTarget}};

    list.DropFiles({toDrawing, direct, toFolder, broken, missing, path("sub")}, controls);
    // Drop list sorted: a.lnk, b.LNK, direct.dwg, m.lnk, sub, z.lnk; then the targets in the order
    // they were found (sub is listed before z.lnk is resolved, its shortcut is resolved after).
    EXPECT_EQ(shape(), (std::vector<std::string>{"direct.dwg", "sub/", "TARGET~1.DWG", "inner.dxf"}));
    ASSERT_EQ(list.dropList().size(), 8u);
    EXPECT_EQ(list.dropList()[6], target);
    EXPECT_EQ(list.dropList()[7], innerTarget);
    EXPECT_EQ(list.drawingCount(), 3);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DropTest, ShortcutsInACircleJoinTheDropOnceEach) {
    // A shortcut to itself, and two that point at each other: each target joins once, then the drop ends.
    std::string self = touch("self.lnk"), a = touch("a.lnk"), b = touch("b.lnk"), drawing = touch("d.dwg");
    shell.shortcuts = {{self, self}, {a, b}, {b, a}};

    EXPECT_EQ(list.DropFiles({self, a, b, drawing}, controls), 1);
    EXPECT_LT(shell.resolveCalls, FakeShell::kResolveGuard) << "the drop went round in circles";
    ASSERT_EQ(list.dropList().size(), 7u);
    std::vector<std::string> joined(list.dropList().begin() + 4, list.dropList().end());
    EXPECT_EQ(joined, (std::vector<std::string>{b, a, self})) << "each target once, in the order found";
    EXPECT_EQ(shape(), (std::vector<std::string>{"d.dwg"}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DropTest, ArchivesOfAnUncheckedKindArePassedOverAndTheOthersJoinTheDropAsFolders) {
    std::string plans = path("plans.LZH"), zip = touch("more.zip"), dwg = touch("p.dwg");
    std::ofstream(base::pathFromUtf8(plans), std::ios::binary) << lzh({{"図.dwg", "x"}});
    controls.lzh = false;
    controls.zip = false;
    EXPECT_EQ(list.DropFiles({plans, zip, dwg}, controls), 1);
    EXPECT_EQ(shape(), (std::vector<std::string>{"p.dwg"}));
    EXPECT_FALSE(fs::exists(dir / "tmp")) << "nothing unpacked";

    list.ClearBtnClick();
    controls.lzh = true;
    EXPECT_EQ(list.DropFiles({plans, zip, dwg}, controls), 2);
    EXPECT_TRUE(fs::exists(dir / "tmp" / "plans" / base::pathFromUtf8("図.dwg")));
    std::vector<std::string> nodes = shape();
    std::sort(nodes.begin(), nodes.end());
    EXPECT_EQ(nodes, (std::vector<std::string>{"  図.dwg", "p.dwg", "plans/"}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DropTest, AnArchiveHookGetsEveryArchiveOnceAndItsFolderJoinsTheDrop) {
    struct Extractor : ArchiveExtractor {
        fs::path into;
        std::vector<std::string> calls;
        std::optional<std::string> ExtractArchive(const std::string& a, const store::MainControls&) override {
            calls.push_back(a);
            // An archive that holds an archive of its own name lands in the same folder again.
            fs::create_directories(into);
            std::ofstream(into / "in.dwg") << "x";
            std::ofstream(into / "same.zip") << "x";
            return base::pathToUtf8(into);
        }
        std::string MapExtractedPath(const std::string& p) override { return "kept:" + p; }
    } extractor;
    extractor.into = dir / "tmp" / "same";
    DrawingList withArchives(boxes, shell, extractor);
    std::string zip = touch("same.zip");
    withArchives.DropFiles({zip}, controls);
    EXPECT_EQ(extractor.calls.size(), 2u) << "the outer archive and the one inside, then no more";
    EXPECT_EQ(withArchives.tree().roots().size(), 2u) << "the extraction folder, once per extraction";
    controls.modifySave = true;
    withArchives.BuildDrawingList(controls);
    ASSERT_FALSE(withArchives.drawingList().empty());
    EXPECT_EQ(withArchives.drawingList()[0].rfind("kept:", 0), 0u);
}

TEST_F(DropTest, DeleteAndClearKeepCountAndIconCacheRight) {
    std::string folder = exampleFolder();
    std::string single = touch("z.dwg");
    controls.getChildFolder = true;
    list.DropFiles({folder, single}, controls);
    ASSERT_EQ(list.drawingCount(), 4);

    // Nothing selected: nothing deleted.
    list.tree().select(kNoNode);
    EXPECT_EQ(list.DeletePopClick(), 4);

    // The folder node goes with everything below it.
    list.tree().select(list.tree().roots()[0]);
    EXPECT_EQ(list.DeletePopClick(), 1);
    EXPECT_EQ(shape(), (std::vector<std::string>{"z.dwg"}));
    EXPECT_EQ(view.items.size(), 1u);
    EXPECT_GE(list.dwgIconIndex(), 0);

    // The last file node: the icon cache is emptied.
    list.tree().select(list.tree().roots()[0]);
    EXPECT_EQ(list.DeletePopClick(), 0);
    EXPECT_EQ(list.dwgIconIndex(), -1);
    EXPECT_EQ(list.dxfIconIndex(), -1);

    list.DropFiles({single}, controls);
    EXPECT_EQ(list.ClearBtnClick(), 0);
    EXPECT_TRUE(list.tree().empty());
    EXPECT_TRUE(view.items.empty());
    EXPECT_EQ(list.dwgIconIndex(), -1);
}

TEST(PathText, LastComponentAndExtension) {
    EXPECT_EQ(lastPathComponent("C:\\a\\b.dwg"), "b.dwg");
    EXPECT_EQ(lastPathComponent("C:\\a\\folder\\"), "folder");
    EXPECT_EQ(lastPathComponent("/x/y"), "y");
    EXPECT_EQ(lowerExtension("C:\\a.b\\PLAN.DWG"), ".dwg");
    EXPECT_EQ(lowerExtension("C:\\a.b\\noext"), "");
    EXPECT_EQ(lowerExtension("図面.ＤＷＧ"), ".ｄｗｇ");
}

}  // namespace
}  // namespace mainwin::test
