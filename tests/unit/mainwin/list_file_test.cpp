// The drawing list saved and loaded: the bytes written, and the forms of the file people make by hand.
#include "mainwin/list_file.h"

#include <gtest/gtest.h>

#include "base/cp932.h"
#include "base/error.h"
#include "base/files.h"
#include "temp_folder.h"

namespace mainwin {
namespace {

using Paths = std::vector<std::string>;

const Paths kDrawings = {"C:\\図面\\平面図.dwg", "\\\\server\\共有 フォルダ\\𠮷野 ～①.dxf",
                         "D:\\한글\\ﾃｽﾄ.dwg"};

TEST(ListFile, WritesUtf8WithAByteOrderMarkAndReadsItBack) {
    TempFolder dir;
    const auto file = dir / "図面一覧.txt";
    writeListFile(file, kDrawings);
    EXPECT_EQ(base::readFileBytes(file),
              "\xEF\xBB\xBF"
              "C:\\図面\\平面図.dwg\r\n\\\\server\\共有 フォルダ\\𠮷野 ～①.dxf\r\nD:\\한글\\ﾃｽﾄ.dwg\r\n");
    EXPECT_EQ(readListFile(file), kDrawings);
    writeListFile(file, {});
    EXPECT_EQ(readListFile(file), Paths{});
}

// As people write such a file: without the mark, LF or CR LF, blank lines, blanks at the end, quotes
// around a path, Shift-JIS from an older Notepad.
TEST(ListFile, ReadsTheFormsOfAFileMadeByHand) {
    TempFolder dir;
    const auto file = dir / "list.txt";
    const std::pair<std::string, Paths> cases[] = {
        {"C:\\a.dwg\nC:\\図面\\b.dwg", {"C:\\a.dwg", "C:\\図面\\b.dwg"}},
        {"\xEF\xBB\xBF\r\n\r\nC:\\a.dwg  \t\r\n   \r\nC:\\b.dwg\n\n", {"C:\\a.dwg", "C:\\b.dwg"}},
        {"\"C:\\空白 のある\\a.dwg\"\r\n\"\"\r\n", {"C:\\空白 のある\\a.dwg"}},
        // A full-width blank belongs to the name.
        {"C:\\a　\r\n", {"C:\\a　"}},
        {base::toCp932("C:\\図面\\平面図.dwg\r\nC:\\ソ能表\\表.dwg\r\n"),
         {"C:\\図面\\平面図.dwg", "C:\\ソ能表\\表.dwg"}},
        {"", {}},
    };
    for (const auto& [bytes, paths] : cases) {
        base::writeFileAtomically(file, bytes);
        EXPECT_EQ(readListFile(file), paths) << bytes;
    }
}

TEST(ListFile, AFileThatCannotBeReadOrWrittenRaisesItsMessage) {
    TempFolder dir;
    const auto missing = dir / "無い.txt";
    try {
        readListFile(missing);
        FAIL();
    } catch (const base::Error& e) {
        EXPECT_EQ(e.text(), "ファイル " + base::pathToUtf8(missing) + " を開けません");
    }
    EXPECT_THROW(readListFile(dir.path()), base::Error);

    // The old file stays whole when the folder is gone or the name is a folder.
    const auto inMissingFolder = dir / "無いフォルダ" / "list.txt";
    try {
        writeListFile(inMissingFolder, kDrawings);
        FAIL();
    } catch (const base::Error& e) {
        EXPECT_EQ(e.text(), base::pathToUtf8(inMissingFolder) + " に書き込めません");
    }
    EXPECT_THROW(writeListFile(dir.path(), kDrawings), base::Error);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

}  // namespace
}  // namespace mainwin
