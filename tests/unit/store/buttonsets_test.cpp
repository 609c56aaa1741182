#include "store/buttonsets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/files.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(ButtonSets, PathsFollowTheSetName) {
    const fs::path program = base::pathFromUtf8("C:/Dravex");
    EXPECT_EQ(store::buttonSetFolder(program), program / "BottonSets");
    EXPECT_EQ(store::buttonSetPath(program, "図面 A"),
              program / "BottonSets" / base::pathFromUtf8("図面 A.ini"));
    EXPECT_EQ(store::buttonSetPath(program, "Base").filename(), fs::path("Base.ini"));
}

TEST(ButtonSets, SetNameFindsItsFileWithoutRegardToCase) {
    TempFolder program;
    fs::create_directory(store::buttonSetFolder(program.path()));
    base::writeFileAtomically(store::buttonSetFolder(program.path()) / "base.ini", "template");
    // The default current set "Base" is the template file itself.
    EXPECT_EQ(base::readFileBytes(store::buttonSetPath(program.path(), "Base")), "template");
    EXPECT_EQ(store::buttonSetPath(program.path(), "新規").filename(), base::pathFromUtf8("新規.ini"));
}

TEST(ButtonSets, ListsEveryIniFileButTheTemplate) {
    TempFolder program;
    const fs::path sets = store::buttonSetFolder(program.path());
    fs::create_directory(sets);
    for (const char* name : {"base.ini", "Base2.ini", "A3横.ini", "old.ini.bak", "notes.txt", "UPPER.INI",
                             "x.ini.ini", ".ini", "a.inix"}) {
        base::writeFileAtomically(sets / base::pathFromUtf8(name), "");
    }
    fs::create_directory(sets / "folder.ini");
    std::vector<std::string> listed = store::ListButtonSets(program.path());
    std::sort(listed.begin(), listed.end());  // the folder's own order is the file system's
    // Every name listed designates the file it came from: no "old.ini" (old.ini.ini), no folder.
    EXPECT_EQ(listed, (std::vector<std::string>{"", "A3横", "Base2", "x.ini"}));
    for (const std::string& name : listed)
        EXPECT_TRUE(fs::is_regular_file(store::buttonSetPath(program.path(), name)));
}

TEST(ButtonSets, TemplateSkippedOnlyWithItsExactName) {
    TempFolder program;
    const fs::path sets = store::buttonSetFolder(program.path());
    fs::create_directory(sets);
    base::writeFileAtomically(sets / "BASE.ini", "");
    // On a case-insensitive file system this is the template itself, listed under its own spelling.
    EXPECT_EQ(store::ListButtonSets(program.path()), (std::vector<std::string>{"BASE"}));
}

TEST(ButtonSets, MissingFolderListsNothing) {
    TempFolder program;
    EXPECT_TRUE(store::ListButtonSets(program.path()).empty());
    EXPECT_TRUE(store::ListButtonSets(program / "nowhere").empty());
}

}  // namespace
