// Archives in a drop: where they are unpacked, the kept and fixed folders, the check boxes that pass
// them over, what the user is told, and the mapping to the kept copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../archive/zip_writer.h"
#include "archive/archive.h"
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

// The host's window: the owner of the folder browser.
constexpr desk::Hwnd kMainWindow = 0x5100;

const std::vector<LzhMember> kPlans{{"平面図.dwg", "plan"}, {"詳細\\部分詳細.dwg", "detail"}, {"説明.txt", "text"}};

// BrowseForFolder with scripted answers: a folder, or nothing for Cancel.
class FakeFolderDialogs : public FolderDialogs {
public:
    struct Call {
        desk::Hwnd owner;
        std::string title, root, folder;
    };
    std::vector<Call> calls;
    std::vector<std::optional<std::string>> answers;

    std::string ChooseFolder(desk::Hwnd, const std::string&, const std::string& initial) override {
        return initial;
    }
    bool BrowseForFolder(desk::Hwnd owner, const std::string& title, const std::string& root,
                         std::string& folder) override {
        calls.push_back({owner, title, root, folder});
        std::error_code ec;
        if (!fs::is_directory(base::pathFromUtf8(folder), ec)) folder.clear();
        if (answers.empty()) return false;
        std::optional<std::string> a = answers.front();
        answers.erase(answers.begin());
        if (!a) return false;
        folder = *a;
        return true;
    }
};

class ExtractTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("dv extract " + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "tmp");
        fs::create_directories(dir / "in");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string write(const std::string& name, const std::string& bytes) {
        fs::path p = dir / "in" / base::pathFromUtf8(name);
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return base::pathToUtf8(p);
    }
    std::string folder(const std::string& name) {
        fs::create_directories(dir / base::pathFromUtf8(name));
        return base::pathToUtf8(dir / base::pathFromUtf8(name));
    }
    // A path below the temporary folder as a folder listing gives it ("a/b": two components).
    std::string inTmp(const std::string& name) const {
        fs::path p = dir / "tmp";
        std::size_t start = 0;
        for (std::size_t slash; (slash = name.find('/', start)) != std::string::npos; start = slash + 1)
            p /= base::pathFromUtf8(name.substr(start, slash - start));
        return base::pathToUtf8(p / base::pathFromUtf8(name.substr(start)));
    }
    static bool exists(const std::string& path) { return fs::exists(base::pathFromUtf8(path)); }
    std::vector<std::string> rootTexts() const {
        std::vector<std::string> out;
        for (NodeId id : list.tree().roots()) out.push_back(list.tree().node(id)->text);
        return out;
    }

    fs::path dir;
    desk::ScriptedMessageBoxUi boxes;
    FakeFolderDialogs dialogs;
    std::string fixed = "ﾏｲ ｺﾝﾋﾟｭｰﾀ";
    std::optional<std::string> fixedChoice;  // what the fixed-folder button leaves; nothing: as it was
    int fixedChosen = 0;
    MainArchiveExtractor archives{boxes, &dialogs,
                                  ArchiveHost{[this] { return dir / "tmp"; }, [this] { return fixed; },
                                              [this] {
                                                  ++fixedChosen;
                                                  fixed = fixedChoice.value_or("");
                                              },
                                              [] { return kMainWindow; }}};
    FakeShell shell;
    DrawingList list{boxes, shell, archives};
    store::MainControls controls;
};

TEST(ArchiveBaseName, BlanksGoAndANameThatIsNoFolderNameKeepsItsExtension) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"C:\\in\\plans.lzh", "plans"},         {"C:\\in\\  plans  .LZH", "plans"},
        {"C:\\in\\図面 一式.zip", "図面 一式"}, {"C:\\in\\a.b.lzh", "a.b"},
        {"C:\\in\\ .lzh", ".lzh"},              {"C:\\in\\...lzh", "...lzh"},
        {"C:\\in\\..lzh", "..lzh"},
    };
    for (const auto& [path, base] : cases) EXPECT_EQ(archiveBaseName(path), base) << path;
}

TEST_F(ExtractTest, ADroppedArchiveBecomesAFolderNodeOfItsBaseNameInTheTemporaryFolder) {
    std::string a = write("  plans  .lzh", lzh(kPlans));
    EXPECT_EQ(list.DropFiles({a}, controls), 2) << "without stored folders every member lands at the top";
    EXPECT_EQ(rootTexts(), std::vector<std::string>{"plans"});
    EXPECT_TRUE(exists(inTmp("plans/平面図.dwg")));
    EXPECT_TRUE(exists(inTmp("plans/部分詳細.dwg")));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_TRUE(archives.extractionFolders().empty()) << "no kept copy, nothing to map";

    // "ﾌｫﾙﾀﾞ付解凍": the stored folders; their drawings show only with "子ﾌｫﾙﾀﾞも選択".
    list.ClearBtnClick();
    fs::remove_all(dir / "tmp" / "plans");
    controls.unLzhAddFolder = true;
    EXPECT_EQ(list.DropFiles({a}, controls), 1);
    EXPECT_TRUE(exists(inTmp("plans/詳細/部分詳細.dwg")));
    list.ClearBtnClick();
    controls.getChildFolder = true;
    EXPECT_EQ(list.DropFiles({a}, controls), 2);
}

TEST_F(ExtractTest, UncheckedArchiveKindsArePassedOverLikeAnyOtherFile) {
    // The type is read from the content: an LZH archive named .zip unpacks as well.
    std::string l = write("l.lzh", lzh(kPlans)), z = write("z.ZIP", lzh(kPlans)), d = write("d.dwg", "x");
    struct Case {
        bool lzh, zip;
        std::vector<std::string> roots;
    };
    for (const Case& c : {Case{true, false, {"d.dwg", "l"}}, Case{false, true, {"d.dwg", "z"}},
                          Case{false, false, {"d.dwg"}}}) {
        fs::remove_all(dir / "tmp");
        list.ClearBtnClick();
        controls.lzh = c.lzh;
        controls.zip = c.zip;
        list.DropFiles({l, z, d}, controls);
        EXPECT_EQ(rootTexts(), c.roots) << c.lzh << c.zip;
        EXPECT_EQ(exists(inTmp("l")), c.lzh);
        EXPECT_EQ(exists(inTmp("z")), c.zip);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ExtractTest, AKeptFolderIsAskedForEachArchiveAndCancellingSkipsThatArchiveOnly) {
    controls.unLzhFolder = true;
    controls.modifySave = true;
    std::string kept = folder("保存先");
    std::string a = write("a.lzh", lzh({{"a.dwg", "a"}})), b = write("b.lzh", lzh({{"b.dwg", "b"}}));
    dialogs.answers = {std::nullopt, kept};
    EXPECT_EQ(list.DropFiles({a, b}, controls), 1);
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[0].title, "解凍先のフォルダ : a.lzh");
    EXPECT_EQ(dialogs.calls[1].title, "解凍先のフォルダ : b.lzh");
    EXPECT_EQ(dialogs.calls[0].root, "ﾏｲ ｺﾝﾋﾟｭｰﾀ");
    EXPECT_EQ(dialogs.calls[0].folder, "");
    EXPECT_EQ(dialogs.calls[0].owner, kMainWindow);
    EXPECT_FALSE(exists(inTmp("a"))) << "a declined kept folder unpacks nothing";
    EXPECT_EQ(rootTexts(), std::vector<std::string>{"b"});
    EXPECT_TRUE(exists(kept + "/b.dwg"));
    EXPECT_EQ(archives.extractionFolders(), std::vector<std::string>{inTmp("b")});
    EXPECT_EQ(archives.keptFolders(), std::vector<std::string>{kept});

    // "印刷ﾃﾞﾊﾞｲｽを保存" names the kept copies; without it the temporary ones.
    list.BuildDrawingList(controls);
    EXPECT_EQ(list.drawingList(), std::vector<std::string>{base::pathToUtf8(base::pathFromUtf8(kept) / "b.dwg")});
    controls.modifySave = false;
    list.BuildDrawingList(controls);
    EXPECT_EQ(list.drawingList(), std::vector<std::string>{inTmp("b/b.dwg")});
}

TEST_F(ExtractTest, MapExtractedPathTakesWholeFoldersOnlyAndTheLatestUnpackingOfAFolder) {
    controls.unLzhFolder = true;
    std::string k1 = folder("k1"), k2 = folder("k2");
    std::string p1 = write("1/plans.lzh", lzh({{"x.dwg", "first"}}));
    std::string p2 = write("2/plans.lzh", lzh({{"x.dwg", "second"}}));
    dialogs.answers = {k1, k2};
    EXPECT_EQ(list.DropFiles({p1, p2}, controls), 2);
    EXPECT_EQ(rootTexts(), (std::vector<std::string>{"plans", "plans"})) << "the same folder, twice";
    std::ifstream in(dir / "tmp" / "plans" / "x.dwg");
    std::string now((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(now, "second");

    const std::string sep(1, static_cast<char>(fs::path::preferred_separator));
    EXPECT_EQ(archives.MapExtractedPath(inTmp("plans") + sep + "x.dwg"), k2 + sep + "x.dwg")
        << "the folder holds the second archive now";
    EXPECT_EQ(archives.MapExtractedPath(inTmp("plansX") + sep + "x.dwg"), inTmp("plansX") + sep + "x.dwg");
    EXPECT_EQ(archives.MapExtractedPath("D:\\other\\x.dwg"), "D:\\other\\x.dwg");
    EXPECT_EQ(archives.MapExtractedPath(inTmp("plans")), inTmp("plans"));

    // Unpacked once more without a kept copy: the archive's own kept copy still holds its files, and
    // a saving run must write there, not into the temporary copy.
    controls.unLzhFolder = false;
    list.DropFiles({p1}, controls);
    EXPECT_EQ(archives.MapExtractedPath(inTmp("plans") + sep + "x.dwg"), k1 + sep + "x.dwg");
    // Another archive of the same base name without a kept copy: the temporary copy is its only one.
    std::string p3 = write("3/plans.lzh", lzh({{"x.dwg", "third"}}));
    list.DropFiles({p3}, controls);
    EXPECT_EQ(archives.MapExtractedPath(inTmp("plans") + sep + "x.dwg"), inTmp("plans") + sep + "x.dwg");
    EXPECT_EQ(archives.extractionFolders().size(), 4u) << "the lists are never shortened";
}

TEST_F(ExtractTest, TheFixedFolderIsChosenOnceAndACancelledChoiceSkipsOnlyTheKeptCopy) {
    controls.unLzhFolder = true;
    controls.unLzhFolderFix = true;
    std::string a = write("a.lzh", lzh({{"a.dwg", "a"}})), b = write("b.lzh", lzh({{"b.dwg", "b"}}));

    // Cancelled with no valid fixed folder: the temporary copy still joins the drop.
    EXPECT_EQ(list.DropFiles({a}, controls), 1);
    EXPECT_EQ(fixedChosen, 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, std::string(kKeptCopySkippedText) + "a.lzh");
    EXPECT_TRUE(archives.extractionFolders().empty());

    boxes.clear();
    list.ClearBtnClick();
    std::string kept = folder("固定");
    fixedChoice = kept;
    EXPECT_EQ(list.DropFiles({a, b}, controls), 2);
    EXPECT_EQ(fixedChosen, 2) << "asked for the first archive only";
    EXPECT_TRUE(exists(kept + "/a.dwg"));
    EXPECT_TRUE(exists(kept + "/b.dwg"));
    EXPECT_EQ(archives.keptFolders(), (std::vector<std::string>{kept, kept}));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(dialogs.calls.empty()) << "the per-archive browser is not used with a fixed folder";
}

TEST_F(ExtractTest, FailedMembersAndABrokenArchiveAreToldAndTheDropGoesOn) {
    std::string bad = write("bad.lzh", lzh({{"良い.dwg", "good"}, {"壊れ.dwg", "broken", true}}));
    std::string whole = lzh({{"前.dwg", "first"}, {"後.dwg", std::string(400, 'z')}});
    std::string cut = write("cut.lzh", whole.substr(0, whole.size() - 200));
    std::string d = write("d.dwg", "x");
    EXPECT_EQ(list.DropFiles({bad, cut, d}, controls), 3) << "良い.dwg, 前.dwg and d.dwg";
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].caption, kMessageCaption);
    EXPECT_EQ(boxes.shown()[0].text.rfind("bad.lzh\n\n", 0), 0u);
    EXPECT_NE(boxes.shown()[0].text.find(std::string("壊れ.dwg : ") + archive::kMsgCrcError), std::string::npos);
    EXPECT_EQ(boxes.shown()[0].text.find("良い.dwg"), std::string::npos);
    EXPECT_EQ(boxes.shown()[1].text.rfind("cut.lzh\n\n", 0), 0u);
    EXPECT_NE(boxes.shown()[1].text.find(archive::kMsgTruncated), std::string::npos);
}

TEST_F(ExtractTest, ArchivesFromAMacListOnlyTheirDrawingsUnderComposedNames) {
    using archive_test::kMacBu;
    using archive_test::kMacPu;
    controls.zip = true;
    // Both archives hold "プラン/ブロック図" as a Mac stores the name; the ZIP is named on the Mac too.
    const std::string zip = write(
        kMacPu + "ラン.zip", archive_test::macZip({{kMacPu + "ラン/" + kMacBu + "ロック図.dxf", "zip"}}));
    const std::string mac =
        write("mac.lzh", lzh({{kMacPu + "ラン\\" + kMacBu + "ロック図.dwg", "lzh", false, true}}));
    struct Case {
        bool folders;
        std::vector<std::string> drawings;
    };
    const Case cases[] = {
        {false, {inTmp("mac/ブロック図.dwg"), inTmp("プラン/ブロック図.dxf")}},
        {true, {inTmp("mac/プラン/ブロック図.dwg"), inTmp("プラン/プラン/ブロック図.dxf")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folders);
        fs::remove_all(dir / "tmp");
        list.ClearBtnClick();
        controls.unLzhAddFolder = c.folders;
        controls.getChildFolder = c.folders;
        EXPECT_EQ(list.DropFiles({zip, mac}, controls), 2) << "no resource fork is taken for a drawing";
        std::vector<std::string> roots = rootTexts();
        std::sort(roots.begin(), roots.end());
        EXPECT_EQ(roots, (std::vector<std::string>{"mac", "プラン"}));
        list.BuildDrawingList(controls);
        std::vector<std::string> drawings = list.drawingList();
        std::sort(drawings.begin(), drawings.end());
        EXPECT_EQ(drawings, c.drawings);
        EXPECT_FALSE(exists(inTmp("プラン/__MACOSX")));
        EXPECT_FALSE(exists(inTmp("プラン/.DS_Store")));
        EXPECT_TRUE(boxes.shown().empty()) << "what the Finder left is not the user's: nothing to tell";
    }
}

}  // namespace
}  // namespace mainwin::test
