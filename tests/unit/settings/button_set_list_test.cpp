// The add/delete dialog of button sets on its own: which sets may go, how they go, and the names a new
// set may have.
#include "settings/button_set_list.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/utf8.h"
#include "desk/fake/scripted_message_box.h"
#include "fake_setting_view.h"
#include "settings/texts.h"
#include "store/buttonsets.h"
#include "store/texts.h"
#include "temp_folder.h"

namespace settings::test {
namespace {

namespace fs = std::filesystem;

// Sets "Main" (the main window's), "Shown" (the settings window's) and "Spare"; the list is sorted.
class SaveLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(store::buttonSetFolder(folder.path()));
        for (const char* name : {"base", "Main", "Shown", "Spare"})
            base::writeFileAtomically(store::buttonSetPath(folder.path(), name), "[Ploter1Fleld]\r\n");
        dialog.FormShow();
    }
    bool exists(const char* set) const { return fs::exists(store::buttonSetPath(folder.path(), set)); }
    int indexOf(const std::string& set) const {
        for (std::size_t i = 0; i < view.sets.size(); ++i)
            if (view.sets[i] == set) return static_cast<int>(i);
        return -1;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const desk::ShownBox& b : boxes.shown()) out.push_back(b.text);
        return out;
    }

    TempFolder folder;
    FakeSaveLoadView view;
    desk::ScriptedMessageBoxUi boxes{true};
    FakeRecycler recycler;
    std::string shownSet = "Shown";
    std::string mainSet = "Main";
    SaveLoadLogic dialog{view, boxes, recycler, folder.path(), shownSet, &mainSet};
};

TEST_F(SaveLoadTest, NeitherWindowsCurrentSetCanBeDeletedWhateverItsCase) {
    const std::pair<std::string, const char*> cases[] = {{"Shown", kCurrentSetUndeletableText},
                                                         {"Main", kMainSetUndeletableText}};
    for (const auto& [set, text] : cases) {
        for (const std::string& spelled : {set, base::foldCase(set)}) {
            boxes.clear();
            shownSet = set == "Shown" ? spelled : "Shown";
            mainSet = set == "Main" ? spelled : "Main";
            dialog.FormShow();
            dialog.DeleteBitBtnClick(indexOf(set));
            EXPECT_EQ(texts(), std::vector<std::string>{text}) << spelled;
        }
    }
    EXPECT_TRUE(recycler.recycled.empty());
    EXPECT_TRUE(exists("Main") && exists("Shown"));

    dialog.DeleteBitBtnClick(indexOf("Spare"));
    EXPECT_EQ(recycler.recycled, std::vector<fs::path>{store::buttonSetPath(folder.path(), "Spare")});
    EXPECT_EQ(view.sets, (std::vector<std::string>{"Main", "Shown"}));
}

TEST_F(SaveLoadTest, AFileThatStaysIsReportedAndStaysListed) {
    recycler.fileLocked = true;
    dialog.DeleteBitBtnClick(indexOf("Spare"));
    EXPECT_TRUE(exists("Spare"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("「Spare」を削除できませんでした"), std::string::npos);
    EXPECT_EQ(boxes.shown()[0].caption, kMessageCaption);
    EXPECT_EQ(view.sets, (std::vector<std::string>{"Main", "Shown", "Spare"}));
    EXPECT_FALSE(view.deleteEnabled);
}

TEST_F(SaveLoadTest, WithoutARecycleBinTheUserIsAskedFirst) {
    recycler.hasBin = false;
    boxes.queue(desk::Answer::No);
    dialog.DeleteBitBtnClick(indexOf("Spare"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].buttons, desk::Buttons::YesNo);
    EXPECT_NE(boxes.shown()[0].text.find("「Spare」は\nごみ箱に移せない"), std::string::npos);
    EXPECT_TRUE(exists("Spare"));

    boxes.clear();
    boxes.queue(desk::Answer::Yes);
    dialog.DeleteBitBtnClick(indexOf("Spare"));
    EXPECT_EQ(boxes.shown().size(), 1u) << "only the question";
    EXPECT_FALSE(exists("Spare"));
    EXPECT_TRUE(recycler.recycled.empty());
    EXPECT_EQ(view.sets, (std::vector<std::string>{"Main", "Shown"}));
}

TEST_F(SaveLoadTest, NamesTheSettingsFileWouldNotGiveBackAreRefused) {
    // Each of these would come back from dravex20.ini as another name after a restart.
    for (const char* name : {" 先頭空白", "'引用'", "한국", "ü", "a\xF0\x9F\x98\x80"}) {
        boxes.clear();
        view.name = name;
        dialog.SaveBitBtnClick();
        EXPECT_EQ(texts(), std::vector<std::string>{store::kSetNameNotStorableText}) << name;
    }
    EXPECT_EQ(view.sets, (std::vector<std::string>{"Main", "Shown", "Spare"}));
    EXPECT_EQ(shownSet, "Shown");
    // Inner blanks and quotes stay as written.
    for (const char* ok : {"a 'b' c", "'x", "全角　中"}) EXPECT_EQ(store::setNameProblem(ok), "") << ok;
}

}  // namespace
}  // namespace settings::test
