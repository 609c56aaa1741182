// The dialog variables a run owes AutoCAD, kept in the main settings file until given back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/cp932.h"
#include "base/error.h"
#include "base/files.h"
#include "base/profile.h"
#include "store/main_settings.h"
#include "store/owed_dialogs.h"
#include "temp_folder.h"

namespace store::test {
namespace {

namespace fs = std::filesystem;

class Owed : public ::testing::Test {
protected:
    std::string text() const { return base::fromCp932(base::readFileBytes(file).value_or("")); }
    void write(const std::string& t) { std::ofstream(file, std::ios::binary) << base::toCp932(t); }

    TempFolder dir;
    fs::path file = dir.path() / "dravex20.ini";
};

TEST_F(Owed, NothingIsOwedWithoutTheSectionAndClearingThenWritesNothing) {
    EXPECT_EQ(readOwedDialogs(file), std::nullopt);
    clearOwedDialogs(file);
    EXPECT_FALSE(fs::exists(file));
    write("[MainWindow]\r\nFileDia=1\r\n[DialogsOwed]\r\nDYNMODE=3\r\n");
    EXPECT_EQ(readOwedDialogs(file), std::nullopt) << "FILEDIA stands for the whole";
}

TEST_F(Owed, WrittenReadAndClearedBesideTheMainSettings) {
    write("; kept\r\n[MainWindow]\r\nFileDia=0\r\nStepWait=abc\r\n");
    const MainSettings before = readMainSettings(file);
    const OwedDialogs owed{0, 1, 0, "3"};
    writeOwedDialogs(file, owed);
    EXPECT_EQ(readOwedDialogs(file), owed);
    EXPECT_EQ(text(),
              "; kept\r\n[MainWindow]\r\nFileDia=0\r\nStepWait=abc\r\n\r\n"
              "[DialogsOwed]\r\nFILEDIA=0\r\nCMDDIA=1\r\nPROXYNOTICE=0\r\nDYNMODE=3\r\n");

    // A second run that owes less replaces the section; DYNMODE no longer owed goes.
    writeOwedDialogs(file, OwedDialogs{1, 1, 1, std::nullopt});
    EXPECT_EQ(readOwedDialogs(file), (OwedDialogs{1, 1, 1, std::nullopt}));
    EXPECT_EQ(text().find("DYNMODE"), std::string::npos);

    // The main window's close writes its own section and leaves this one.
    writeMainSettings(file, before);
    EXPECT_EQ(readOwedDialogs(file), (OwedDialogs{1, 1, 1, std::nullopt}));

    clearOwedDialogs(file);
    EXPECT_EQ(readOwedDialogs(file), std::nullopt);
    EXPECT_EQ(text().find("DialogsOwed"), std::string::npos);
    EXPECT_NE(text().find("\r\nStepWait=abc\r\n"), std::string::npos) << "the user's value, unchanged";
}

TEST_F(Owed, NothingButTheVariablesValuesIsEverTypedIntoAutoCAD) {
    struct Case {
        const char* section;
        OwedDialogs owed;
    };
    const Case cases[] = {
        {"FILEDIA=0\r\nCMDDIA=0\r\nPROXYNOTICE=0\r\nDYNMODE=-3\r\n", {0, 0, 0, "-3"}},
        {"FILEDIA=2\r\nCMDDIA=x\r\nDYNMODE=4\r\n", {1, 1, 1, std::nullopt}},
        {"FILEDIA=\r\nPROXYNOTICE=-1\r\nDYNMODE=LINE\r\n", {1, 1, 1, std::nullopt}},
        {"FILEDIA=0\r\nDYNMODE= 2 \r\n", {0, 1, 1, "2"}},
        {"FILEDIA=0\r\nDYNMODE=\r\n", {0, 1, 1, std::nullopt}},
    };
    for (const Case& c : cases) {
        write(std::string("[DialogsOwed]\r\n") + c.section);
        EXPECT_EQ(readOwedDialogs(file), c.owed) << c.section;
    }
    // What the run hands over is checked the same way.
    writeOwedDialogs(file, OwedDialogs{5, -1, 0, "3\nLINE"});
    EXPECT_EQ(text(), "[DialogsOwed]\r\nFILEDIA=1\r\nCMDDIA=1\r\nPROXYNOTICE=0\r\n");
}

TEST_F(Owed, AFileThatCannotBeWrittenSaysSoAndStaysAsItWas) {
    fs::create_directories(file);  // a folder where the file should be
    EXPECT_THROW(writeOwedDialogs(file, OwedDialogs{}), base::Error);
    EXPECT_TRUE(fs::is_directory(file));
}

}  // namespace
}  // namespace store::test
