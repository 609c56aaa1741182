#include "base/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/error.h"
#include "temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

TEST(Files, ReplacesWholeFilesUnderJapaneseNames) {
    TempFolder dir;
    const fs::path p = dir / "図面一覧 表.ini";
    std::string big(3 << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    base::writeFileAtomically(p, big);
    EXPECT_EQ(base::readFileBytes(p), big);
    base::writeFileAtomically(p, "short");
    EXPECT_EQ(base::readFileOrThrow(p), "short");
    base::writeFileAtomically(p, "");
    EXPECT_EQ(base::readFileBytes(p), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    EXPECT_EQ(base::pathToUtf8(p.filename()), "図面一覧 表.ini");
}

TEST(Files, MissingFilesReadAsNothingOrRaise) {
    TempFolder dir;
    const fs::path p = dir / "base.ini";
    EXPECT_FALSE(base::readFileBytes(p));
    EXPECT_FALSE(base::readFileBytes(dir.path()));  // a folder is not a file
    try {
        base::readFileOrThrow(p);
        FAIL();
    } catch (const base::Error& e) {
        EXPECT_EQ(std::string(e.what()), "ファイル " + base::pathToUtf8(p) + " を開けません");
    }
}

// A folder's entries with their kinds; "." and ".." are no entries, names starting with a dot are.
// A link counts as what it leads to, a link that leads nowhere as no folder.
TEST(Files, ListsAFolderWithTheKindsOfItsEntries) {
    TempFolder dir;
    base::writeFileAtomically(dir / "a.dwg", "x");
    base::writeFileAtomically(dir / "図面 b.DXF", "x");
    base::writeFileAtomically(dir / ".hidden", "x");
    fs::create_directory(dir / "sub");
    base::writeFileAtomically(dir / "sub" / "c.dwg", "x");
    std::map<std::string, bool> expected{
        {"a.dwg", false}, {"図面 b.DXF", false}, {".hidden", false}, {"sub", true}};
    std::error_code ec;
    fs::create_directory_symlink(dir / "sub", dir / "to-sub", ec);
    if (!ec) expected["to-sub"] = true;
    fs::create_directory_symlink(dir / "gone", dir / "to-gone", ec);
    if (!ec) expected["to-gone"] = false;

    std::map<std::string, bool> listed;
    for (const base::FolderEntry& e : base::listFolder(dir.path())) {
        EXPECT_EQ(e.path.parent_path(), dir.path());
        listed[base::pathToUtf8(e.path.filename())] = e.folder;
    }
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(base::listFolder(dir / "missing").empty());
    EXPECT_TRUE(base::listFolder(dir / "a.dwg").empty());
}

// A new file only, each append in the file when the call returns (another reader sees it while the
// file stays open), and a file that is there already left alone.
TEST(Files, AppendFileMakesANewFileAndHandsOverEachWriteAtOnce) {
    TempFolder dir;
    const fs::path p = dir / "記録 1.csv";
    base::AppendFile file;
    EXPECT_FALSE(file.append("x"));
    ASSERT_EQ(file.create(p), base::AppendFile::Created::kCreated);
    EXPECT_TRUE(file.append("一行目\r\n"));
    EXPECT_EQ(base::readFileBytes(p), "一行目\r\n");
    EXPECT_TRUE(file.append("二行目\r\n"));
    EXPECT_TRUE(file.append(""));
    EXPECT_EQ(base::readFileBytes(p), "一行目\r\n二行目\r\n");

    base::AppendFile again;
    EXPECT_EQ(again.create(p), base::AppendFile::Created::kExists);
    EXPECT_FALSE(again.isOpen());
    EXPECT_EQ(again.create(dir / "missing" / "a.csv"), base::AppendFile::Created::kFailed);

    base::AppendFile moved = std::move(file);
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(moved.append("三"));
    moved.close();
    EXPECT_FALSE(moved.append("四"));
    EXPECT_EQ(base::readFileBytes(p), "一行目\r\n二行目\r\n三");
}

#ifdef _WIN32
TEST(Files, KeepsTheHiddenMark) {
    TempFolder dir;
    const fs::path p = dir / "plot.ini";
    base::writeFileAtomically(p, "old");
    ASSERT_TRUE(SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_HIDDEN));
    base::writeFileAtomically(p, "new");
    EXPECT_EQ(base::readFileBytes(p), "new");
    EXPECT_TRUE(GetFileAttributesW(p.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}
#endif

}  // namespace
