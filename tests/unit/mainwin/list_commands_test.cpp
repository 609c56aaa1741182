// The drawing list saved and loaded through the main window's menus, on scripted file dialogs: what
// is written, what a load adds to the tree and in which order, and what is told; and the folder of
// the runs' records opened with the shell.
#include <fstream>
#include <optional>

#include "fixture.h"
#include "lzh_writer.h"
#include "mainwin/list_file.h"
#include "plot/run_record.h"

namespace mainwin::test {
namespace {

// The Save and Open dialogs: each answers with its file (nothing: cancelled) and counts its showings.
struct ScriptedListDialogs : ListFileDialogs {
    std::optional<fs::path> saveAnswer;
    std::optional<fs::path> loadAnswer;
    int saves = 0;
    int loads = 0;
    std::optional<fs::path> AskListFileToSave(desk::Hwnd) override {
        ++saves;
        return saveAnswer;
    }
    std::optional<fs::path> AskListFileToLoad(desk::Hwnd) override {
        ++loads;
        return loadAnswer;
    }
};

class ListCommands : public MainTest {
protected:
    MainLogic& startWithDialogs() {
        MainPorts p = ports();
        p.listFileDialogs = &files;
        logic = std::make_unique<MainLogic>(p);
        logic->FormCreate(mainWindow);
        logic->FormShow();
        return *logic;
    }
    // The file nodes as the user sees them, top to bottom.
    std::vector<std::string> treePaths() const { return logic->drawings().tree().filePaths(); }
    std::string path(const fs::path& p) const { return base::pathToUtf8(p); }
    void writeList(const fs::path& file, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        base::writeFileAtomically(file, text);
    }

    ScriptedListDialogs files;
};

TEST_F(ListCommands, SaveWritesTheTreeInItsOrderAndALoadAddsItBackInTheSameOrder) {
    MainLogic& m = startWithDialogs();
    // Three drops: the second one's drawings come after the first's though their names sort before it,
    // and a folder's drawings come in the folder's order.
    m.DropFiles({sample("平面図.dwg")});
    m.DropFiles({sample("plain.dxf"), sample("a3-1to1.dwg")});
    fs::create_directories(dir / "現場 A");
    fs::copy_file(dir / "dwg" / "a3-1to100.dwg", dir / "現場 A" / "z.dwg");
    fs::copy_file(dir / "dwg" / "a3-1to100.dwg", dir / "現場 A" / "b.dwg");
    m.DropFiles({path(dir / "現場 A")});
    const std::vector<std::string> shown = treePaths();
    ASSERT_EQ(shown.size(), 5u);
    ASSERT_NE(shown.front(), sample("a3-1to1.dwg")) << "the tree is not in the sorted order";

    const fs::path file = dir / "一覧.txt";
    m.ListSaveClick();  // cancelled
    EXPECT_FALSE(fs::exists(file));
    files.saveAnswer = file;
    m.ListSaveClick();
    std::string expected = "\xEF\xBB\xBF";
    for (const std::string& p : shown) expected += p + "\r\n";
    EXPECT_EQ(base::readFileBytes(file), expected);

    m.ClearBtnClick();
    files.loadAnswer = file;
    m.ListLoadClick();
    EXPECT_EQ(treePaths(), shown) << "the file's order, not sorted as a drop is";
    EXPECT_EQ(view.drawingCount, 5);
    EXPECT_EQ(tree.items.size(), 5u) << "every drawing a file node at the root";
    // A load adds to the tree, as a drop does.
    m.ListLoadClick();
    std::vector<std::string> twice = shown;
    twice.insert(twice.end(), shown.begin(), shown.end());
    EXPECT_EQ(treePaths(), twice);
    EXPECT_EQ(view.drawingCount, 10);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(files.saves, 2);
    EXPECT_EQ(files.loads, 2);
    // The tree view held its drawing through each of the three drops and the two loads.
    EXPECT_EQ(tree.fillsStarted, 5);
    EXPECT_EQ(tree.fillsEnded, 5);
}

TEST_F(ListCommands, LinesThatNameNothingAreNamedInOneMessageAndTheRestIsLoaded) {
    MainLogic& m = startWithDialogs();
    std::vector<std::string> missing;
    for (int i = 1; i <= 23; ++i)
        missing.push_back(path(dir / "消えた" / ("図" + std::to_string(i) + ".dwg")));
    fs::create_directories(dir / "sub");
    fs::copy_file(dir / "dwg" / "a3-1to1.dwg", dir / "sub" / "x.dwg");
    // A drawing, ten lines that name nothing, a path relative to the list's folder, thirteen more, a
    // folder.
    std::vector<std::string> lines{sample("平面図.dwg")};
    lines.insert(lines.end(), missing.begin(), missing.begin() + 10);
    lines.push_back("dwg/a3-1to1.dwg");
    lines.insert(lines.end(), missing.begin() + 10, missing.end());
    lines.push_back(path(dir / "sub"));
    writeList(dir / "list.txt", lines);
    files.loadAnswer = dir / "list.txt";
    m.ListLoadClick();

    std::string text = std::string(kListMissingStart) + "23" + kListMissingMiddle;
    for (int i = 0; i < 20; ++i) text += (i ? "\r\n    " : "    ") + missing[static_cast<std::size_t>(i)];
    text += "\r\n    … ほか 3 件";
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, kMessageCaption);
    EXPECT_EQ(boxes.shown()[0].text, text);
    EXPECT_EQ(treePaths(), (std::vector<std::string>{sample("平面図.dwg"), sample("a3-1to1.dwg"),
                                                     path(dir / "sub" / "x.dwg")}));
    EXPECT_EQ(view.drawingCount, 3);

    // Nothing left to load: the one message, and the tree as it was.
    boxes.clear();
    writeList(dir / "list.txt", {missing[0], "", missing[1]});
    m.ListLoadClick();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, std::string(kListMissingStart) + "2" + kListMissingMiddle + "    " +
                                         missing[0] + "\r\n    " + missing[1]);
    EXPECT_EQ(view.drawingCount, 3);
    EXPECT_EQ(tree.fillsStarted, 1);

    boxes.clear();
    writeList(dir / "list.txt", {"", "  "});
    m.ListLoadClick();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kListFileEmptyText);
}

TEST_F(ListCommands, AFileThatCannotBeReadOrWrittenIsToldByName) {
    MainLogic& m = startWithDialogs();
    m.ListSaveClick();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kListNothingToSaveText);
    EXPECT_EQ(files.saves, 0) << "nothing to save: no dialog";

    boxes.clear();
    m.DropFiles({sample("平面図.dwg")});
    files.loadAnswer = dir / "無い.txt";
    m.ListLoadClick();
    files.saveAnswer = dir / "無いフォルダ" / "一覧.txt";
    m.ListSaveClick();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "ファイル " + path(dir / "無い.txt") + " を開けません");
    EXPECT_EQ(boxes.shown()[1].text, path(dir / "無いフォルダ" / "一覧.txt") + " に書き込めません");
    EXPECT_EQ(boxes.shown()[1].caption, kApplicationTitle);
    EXPECT_EQ(treePaths(), std::vector<std::string>{sample("平面図.dwg")});
}

// The temporary folder is emptied at the next start: a drawing unpacked with a kept copy is saved
// under the kept copy's name, one without is named after the save.
TEST_F(ListCommands, UnpackedDrawingsAreSavedByTheirKeptCopiesAndTheOthersNamed) {
    fs::create_directories(dir / "固定");
    writeSettings("UNLZHFOLDER", "1");
    writeSettings("UNLZHFOLDERFIX", "1");
    writeSettings("FIXARCHIVEOPENDIR", path(dir / "固定"));
    std::ofstream(dir / "kept.lzh", std::ios::binary) << lzh({{"残る.dwg", "k"}});
    std::ofstream(dir / "gone.lzh", std::ios::binary) << lzh({{"消える.dwg", "g"}});
    MainLogic& m = startWithDialogs();
    m.DropFiles({path(dir / "kept.lzh")});
    view.controls.unLzhFolder = false;
    m.DropFiles({path(dir / "gone.lzh")});
    m.DropFiles({sample("平面図.dwg")});

    files.saveAnswer = dir / "一覧.txt";
    m.ListSaveClick();
    const std::string temporary = path(dir / "tmp" / "gone" / "消える.dwg");
    EXPECT_EQ(readListFile(dir / "一覧.txt"),
              (std::vector<std::string>{path(dir / "固定" / "残る.dwg"), temporary, sample("平面図.dwg")}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kListTemporaryStart + ("    " + temporary) + kListTemporaryEnd);
}

TEST_F(ListCommands, TheRecordFolderIsMadeWhenMissingAndOpenedWithTheShell) {
    MainLogic& m = start();
    const std::string folder = path(plot::recordFolder(dir / "dravex20.ini"));
    bool accept = true;
    desk.onShellOpen([&](const std::string&, const std::string&) { return accept; });
    m.RecordFolderOpenClick();
    EXPECT_TRUE(fs::is_directory(dir / "log"));
    ASSERT_EQ(desk.shellOpens().size(), 1u);
    EXPECT_EQ(desk.shellOpens()[0].file, folder);
    EXPECT_EQ(desk.shellOpens()[0].verb, "open");
    EXPECT_EQ(desk.shellOpens()[0].owner, mainWindow);
    EXPECT_TRUE(boxes.shown().empty());

    accept = false;
    m.RecordFolderOpenClick();
    fs::remove_all(dir / "log");
    std::ofstream(dir / "log") << "a file in the way";
    m.RecordFolderOpenClick();
    EXPECT_EQ(desk.shellOpens().size(), 2u) << "no folder: nothing opened";
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kRecordFolderCannotOpen + folder,
                                                    kRecordFolderCannotCreate + folder}));
}

}  // namespace
}  // namespace mainwin::test
