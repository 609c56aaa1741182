// Archives dropped on the main window: the fixed extraction folder is asked for once, kept through
// the session and written to the main settings at shutdown.
#include <fstream>

#include "fixture.h"
#include "lzh_writer.h"

namespace mainwin::test {
namespace {

class Archives : public MainTest {};

TEST_F(Archives, TheFixedFolderIsAskedForOnceAndWrittenAtShutdown) {
    struct Browser : FolderDialogs {
        std::vector<std::string> titles;
        std::string answer;
        std::string ChooseFolder(desk::Hwnd, const std::string&, const std::string& initial) override {
            return initial;
        }
        bool BrowseForFolder(desk::Hwnd, const std::string& title, const std::string&,
                             std::string& folder) override {
            titles.push_back(title);
            folder = answer;
            return true;
        }
    } browser;
    writeSettings("UNLZHFOLDER", "1");
    writeSettings("UNLZHFOLDERFIX", "1");
    fs::create_directories(dir / "固定");
    browser.answer = base::pathToUtf8(dir / "固定");
    for (const char* name : {"a", "b"})
        std::ofstream(dir / (std::string(name) + ".lzh"), std::ios::binary) << lzh({{std::string(name) + "図.dwg", name}});

    logic = std::make_unique<MainLogic>([&] {
        MainPorts p = ports();
        p.folderDialogs = &browser;
        return p;
    }());
    logic->FormCreate(mainWindow);
    logic->FormShow();
    logic->DropFiles({base::pathToUtf8(dir / "a.lzh"), base::pathToUtf8(dir / "b.lzh")});

    EXPECT_EQ(browser.titles, std::vector<std::string>{"固定解凍先のフォルダ"});
    EXPECT_EQ(view.drawingCount, 2);
    EXPECT_TRUE(fs::exists(dir / "tmp" / "a" / "a図.dwg"));
    EXPECT_TRUE(fs::exists(dir / "固定" / "a図.dwg"));
    EXPECT_TRUE(fs::exists(dir / "固定" / "b図.dwg"));
    EXPECT_EQ(view.folderFixHint, browser.answer);

    logic->FormClose();
    EXPECT_EQ(base::ProfileFile(dir / "dravex20.ini").readString("MainWindow", "FIXARCHIVEOPENDIR", ""), browser.answer);
}

}  // namespace
}  // namespace mainwin::test
