#include "base/profile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/cp932.h"
#include "base/error.h"
#include "base/files.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Writes UTF-8 text to disk as CP932, as an editor on Windows would.
void putFile(const fs::path& p, const std::string& utf8) { base::writeFileAtomically(p, base::toCp932(utf8)); }
std::string fileText(const fs::path& p) { return base::fromCp932(base::readFileBytes(p).value_or("<missing>")); }

void makeReadOnly(const fs::path& p) {
    fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

int filesIn(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.is_regular_file() ? 1 : 0;
    return n;
}

class ProfileTest : public ::testing::Test {
protected:
    TempFolder dir;
    fs::path ini = dir / "dravex20.ini";
};

TEST_F(ProfileTest, ReadsValuesByTheWindowsRules) {
    putFile(ini,
            "; comment line\r\n"
            "[MainWindow]\r\n"
            "  AcadExePath  =  C:\\Program Files\\ACAD\\acad.exe  \r\n"
            "Quoted=\" padded \"\r\n"
            "Single=' x '\r\n"
            "Twice=\"\"x\"\"\r\n"
            "Half=\"open\r\n"
            "Mixed=\"x'\r\n"
            "OneQuote=\"\r\n"
            "Empty=\r\n"
            "Equals=横=A=1x2\r\n"
            "表=能ソ\r\n"
            "Dup=first\r\n"
            "dup=second\r\n"
            "NoEquals\r\n"
            ";Hidden=1\r\n"
            "[ＰＬＯＴ]\r\n"
            "Full=width\r\n"
            "[設定ゾ]\r\n"
            "Key=ゾーン\r\n"
            "[mainwindow]\r\n"
            "Later=not read\r\n"
            "Dup=not read\r\n");
    const base::ProfileFile f(ini);
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"MainWindow", "AcadExePath", "C:\\Program Files\\ACAD\\acad.exe"},
        {"MAINWINDOW", "acadexepath", "C:\\Program Files\\ACAD\\acad.exe"},
        {" MainWindow ", " AcadExePath ", "C:\\Program Files\\ACAD\\acad.exe"},
        {"MainWindow", "Quoted", " padded "},
        {"MainWindow", "Single", " x "},
        {"MainWindow", "Twice", "\"x\""},
        {"MainWindow", "Half", "\"open"},
        {"MainWindow", "Mixed", "\"x'"},
        {"MainWindow", "OneQuote", "\""},
        {"MainWindow", "Empty", ""},
        {"MainWindow", "Equals", "横=A=1x2"},
        {"MainWindow", "表", "能ソ"},
        {"MainWindow", "DUP", "first"},
        {"MainWindow", "NoEquals", "<def>"},
        {"MainWindow", ";Hidden", "<def>"},
        {"MainWindow", "Later", "<def>"},
        {"ｐｌｏｔ", "FULL", "width"},
        {"設定ゾ", "key", "ゾーン"},
        {"Missing", "Key", "<def>"},
        {"MainWindow", "Missing", "<def>"},
    };
    for (const auto& c : cases) EXPECT_EQ(f.readString(c.section, c.key, "<def>"), c.value) << c.key;
    EXPECT_EQ(base::ProfileFile(dir / "none.ini").readString("MainWindow", "AcadExePath", "None"), "None");
    EXPECT_FALSE(base::ProfileFile(dir / "none.ini").exists());
}

TEST_F(ProfileTest, ReadsIntegersAndBooleans) {
    putFile(ini,
            "[Ploter1Fleld]\n"  // LF-only line ends are read too
            "AVAILABLE0=0\nAVAILABLE1=1\nAVAILABLE2=2\nAVAILABLEabc=abc\nAVAILABLEempty=\n"
            "Hex=0x1F\nDollar=$10\nNeg=-3\nTrail=12abc\nQuoted=\"7\"\nBlank=  8  \nMinusOne=-1\n");
    const base::ProfileFile f(ini);
    const struct {
        const char* key;
        int asInt;  // read with default 42
        bool asBool;  // read with default true
    } cases[] = {
        {"AVAILABLE0", 0, false},   {"AVAILABLE1", 1, true},      {"AVAILABLE2", 2, false},
        {"AVAILABLEabc", 42, true}, {"AVAILABLEempty", 42, true}, {"Missing", 42, true},
        {"Hex", 31, false},         {"Dollar", 16, false},        {"Neg", -3, false},
        {"Trail", 42, true},        {"Quoted", 7, false},         {"Blank", 8, false},
        {"MinusOne", -1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f.readInteger("Ploter1Fleld", c.key, 42), c.asInt) << c.key;
        EXPECT_EQ(f.readBool("Ploter1Fleld", c.key, true), c.asBool) << c.key;
    }
    EXPECT_FALSE(f.readBool("Ploter1Fleld", "Missing", false));
}

TEST_F(ProfileTest, ReadsAtMost2047BytesWithoutSplittingACharacter) {
    const std::string a2046(2046, 'a');
    putFile(ini, "[S]\r\nLong=" + std::string(3000, 'b') + "\r\nEdge=" + a2046 + "表x\r\nFits=" + a2046 +
                     "x\r\nQuoted=\"" + std::string(2047, 'c') + "\"\r\n");
    const base::ProfileFile f(ini);
    EXPECT_EQ(f.readString("S", "Long", ""), std::string(2047, 'b'));
    EXPECT_EQ(f.readString("S", "Edge", ""), a2046);  // 表 would need bytes 2047 and 2048
    EXPECT_EQ(f.readString("S", "Fits", ""), a2046 + "x");
    EXPECT_EQ(f.readString("S", "Quoted", ""), std::string(2047, 'c'));  // quotes go before the cut
}

TEST_F(ProfileTest, WritesKeepEveryOtherLine) {
    const std::string invalidLine = std::string("Raw=\x81\x20\xFF", 7);  // bytes no codec round-trips
    base::writeFileAtomically(ini, "; settings\r\n"
                                   "[MainWindow]\r\n"
                                   "  Top = 10\r\n"
                                   "Unknown=keep me\r\n"
                                   "\r\n"
                                   "[Other]\r\n" +
                                       invalidLine + "\r\n");
    const base::ProfileFile f(ini);
    f.writeInteger("mainwindow", "TOP", 20);   // existing key: spelled as in the file
    f.writeString("MainWindow", "AcadArg", "/nologo 設定");  // new key: after the section's last line
    f.writeBool("新しい", "Flag", true);         // new section at the end
    f.writeBool("新しい", "Other", false);
    EXPECT_EQ(*base::readFileBytes(ini), "; settings\r\n"
                                         "[MainWindow]\r\n"
                                         "Top=20\r\n"
                                         "Unknown=keep me\r\n" +
                                             base::toCp932("AcadArg=/nologo 設定") + "\r\n"
                                             "\r\n"
                                             "[Other]\r\n" +
                                             invalidLine + "\r\n"
                                             "\r\n" +
                                             base::toCp932("[新しい]") + "\r\n"
                                             "Flag=1\r\n"
                                             "Other=0\r\n");
}

TEST_F(ProfileTest, WriteCreatesTheFileAndReadsBack) {
    const base::ProfileFile f(ini);
    f.writeString("Ploter1Fleld", "PaperName", "\"ISO A3 (420.00 x 297.00 mm) \"");
    f.writeString("Ploter1Fleld", "MACRO1-0", "  -plot  ");
    f.writeString("Ploter1Fleld", "MACRO1-1", "");
    f.writeString("Ploter1Fleld", "Path", "C:\\図面\\表\\");
    f.writeInteger("Ploter1Fleld", "PAPERDIRECTION", -1);
    EXPECT_EQ(fileText(ini), "[Ploter1Fleld]\r\n"
                             "PaperName=\"ISO A3 (420.00 x 297.00 mm) \"\r\n"
                             "MACRO1-0=  -plot  \r\n"
                             "MACRO1-1=\r\n"
                             "Path=C:\\図面\\表\\\r\n"
                             "PAPERDIRECTION=-1\r\n");
    EXPECT_EQ(f.readString("Ploter1Fleld", "PaperName", ""), "ISO A3 (420.00 x 297.00 mm) ");
    EXPECT_EQ(f.readString("Ploter1Fleld", "MACRO1-0", ""), "-plot");
    EXPECT_EQ(f.readString("Ploter1Fleld", "MACRO1-1", "<def>"), "");
    EXPECT_EQ(f.readString("Ploter1Fleld", "Path", ""), "C:\\図面\\表\\");
    EXPECT_EQ(f.readInteger("Ploter1Fleld", "PAPERDIRECTION", 0), -1);
}

TEST_F(ProfileTest, LineBreaksInAValueCannotAddKeys) {
    const base::ProfileFile f(ini);
    f.writeString("S", "A", "one\r\n[Evil]\nB=2");
    EXPECT_EQ(f.readString("S", "A", ""), "one  [Evil] B=2");
    EXPECT_FALSE(f.hasSection("Evil"));
    EXPECT_FALSE(f.hasKey("S", "B"));
}

TEST_F(ProfileTest, ListsAndErases) {
    putFile(ini, "[A]\r\nx=1\r\nY=\" 2 \"\r\nX=dup\r\n; note\r\n[b]\r\nz=3\r\n[a]\r\nw=4\r\n[C]\r\n");
    const base::ProfileFile f(ini);
    EXPECT_EQ(f.sectionNames(), (std::vector<std::string>{"A", "b", "C"}));
    EXPECT_EQ(f.keyNames("a"), (std::vector<std::string>{"x", "Y"}));
    EXPECT_EQ(f.readSection("A"), (base::ProfileEntries{{"x", "1"}, {"Y", " 2 "}}));
    EXPECT_TRUE(f.readSection("Missing").empty());
    EXPECT_TRUE(f.hasSection("c"));
    EXPECT_TRUE(f.readSection("C").empty());

    f.eraseKey("a", "X");
    EXPECT_EQ(fileText(ini), "[A]\r\nY=\" 2 \"\r\n; note\r\n[b]\r\nz=3\r\n[a]\r\nw=4\r\n[C]\r\n");
    f.eraseSection("A");
    EXPECT_EQ(fileText(ini), "[b]\r\nz=3\r\n[C]\r\n");
    EXPECT_EQ(f.readInteger("A", "w", -1), -1);
}

TEST_F(ProfileTest, ChangesNothingWhenNothingChanges) {
    const base::ProfileFile missing(dir / "missing.ini");
    missing.eraseKey("S", "K");
    missing.eraseSection("S");
    EXPECT_FALSE(missing.exists());

    // A file with LF line ends stays byte for byte when a write sets the value it already has.
    base::writeFileAtomically(ini, "[S]\nK=v\n");
    base::ProfileFile(ini).writeString("s", "k", "v");
    EXPECT_EQ(*base::readFileBytes(ini), "[S]\nK=v\n");
}

TEST_F(ProfileTest, FailedWritesRaiseAndKeepTheFile) {
    const fs::path noFolder = dir / "BottonSets" / "set.ini";
    try {
        base::ProfileFile(noFolder).writeString("Ploter1Fleld", "USERNAME", "x");
        FAIL() << "no error";
    } catch (const base::Error& e) {
        EXPECT_EQ(std::string(e.what()), base::pathToUtf8(noFolder) + " に書き込めません");
    }
    EXPECT_FALSE(fs::exists(noFolder.parent_path()));

    putFile(ini, "[S]\r\nK=old\r\n");
    makeReadOnly(ini);
    const base::ProfileFile f(ini);
    EXPECT_NO_THROW(f.writeString("S", "K", "old"));  // nothing to change
    EXPECT_THROW(f.writeString("S", "K", "new"), base::Error);
    EXPECT_THROW(f.eraseKey("S", "K"), base::Error);
    EXPECT_EQ(fileText(ini), "[S]\r\nK=old\r\n");
    EXPECT_EQ(filesIn(dir.path()), 1);  // no temporary file left behind

    fs::create_directory(dir / "folder.ini");
    EXPECT_THROW(base::ProfileFile(dir / "folder.ini").writeString("S", "K", "v"), base::Error);
    EXPECT_EQ(filesIn(dir.path()), 1);
}

TEST_F(ProfileTest, UpdateWritesManyKeysOnce) {
    putFile(ini, "[S]\r\nkeep=1\r\n");
    const base::ProfileFile f(ini);
    f.update([](base::ProfileDocument& d) {
        d.writeInteger("S", "PAGE", 2);
        d.writeString("S", "PageSize0", "A3=420x297");
        d.writeString("S", "PageSize1", "A4=297x210");
    });
    EXPECT_EQ(fileText(ini), "[S]\r\nkeep=1\r\nPAGE=2\r\nPageSize0=A3=420x297\r\nPageSize1=A4=297x210\r\n");
    // A document loaded once serves many reads.
    const base::ProfileDocument doc = f.load();
    EXPECT_EQ(doc.readInteger("s", "page", 0), 2);
    EXPECT_FALSE(doc.modified());
}

#ifndef _WIN32
TEST_F(ProfileTest, KeepsPermissionsAndSymbolicLinks) {
    putFile(ini, "[S]\r\n");
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = dir / "link.ini";
    fs::create_symlink(ini, link);
    base::ProfileFile(link).writeString("S", "K", "v");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fileText(ini), "[S]\r\nK=v\r\n");
    EXPECT_EQ(fs::status(ini).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

}  // namespace

namespace {

using Lines = std::vector<std::string>;

// What reading every key from 0 to count - 1 gives; only usable for small counts.
Lines keyByKey(const base::ProfileDocument& doc, int count) {
    Lines out;
    for (int i = 0; i < count; ++i) {
        std::string v = doc.readString("List", "Line" + std::to_string(i), "");
        if (!v.empty()) out.push_back(v);
    }
    return out;
}

TEST(CountedList, GivesWhatReadingEveryKeyGivesAndIgnoresWhatTheCountDoesNotName) {
    const std::string body =
        "line5=five\r\n"  // order in the file does not matter, letter case of the key neither
        "Line0=zero\r\n"
        "  Line1  =  one  \r\n"
        "Line2=\r\n"      // empty: skipped
        "Line3=\"\"\r\n"  // reads as empty: skipped
        "Line4=four\r\n"
        "Line4=second four\r\n"  // the first of a repeated key counts
        "Line06=leading zero\r\n"
        "Line+7=sign\r\n"
        "Line 8=blank inside\r\n"
        "Line９=full-width digit\r\n"
        "Line10x=trailing\r\n"
        "Line=no index\r\n"
        "Line-1=negative\r\n"
        "Line99999999999=too long\r\n"
        "Line12=twelve\r\n"
        "Line2147483647=last int\r\n"
        "OtherLine0=other prefix\r\n";
    const auto doc = [&](const std::string& count) {
        return base::ProfileDocument::parse(
            base::toCp932("[List]\r\nCOUNT=" + count + "\r\n" + body + "[list]\r\nLine6=second section\r\n"));
    };
    const std::string nines(5000, '9');  // no integer
    const struct {
        const char* count;
        Lines lines;
    } cases[] = {
        {"13", {"zero", "one", "four", "five", "twelve"}},
        {"5", {"zero", "one", "four"}},
        {"1", {"zero"}},
        {"0xD", {"zero", "one", "four", "five", "twelve"}},
        {"0", {}},
        {"-1", {}},
        {"$FFFFFFFF", {}},
        {"abc", {}},
        {"", {}},
        {nines.c_str(), {}},
        {"2000000000", {"zero", "one", "four", "five", "twelve"}},
        {"2147483647", {"zero", "one", "four", "five", "twelve"}},
    };
    for (const auto& c : cases) {
        const base::ProfileDocument d = doc(c.count);
        EXPECT_EQ(d.readCountedList("LIST", "count", "LINE"), c.lines) << c.count;
        const int count = d.readInteger("List", "COUNT", 0);
        if (count < 100) {
            EXPECT_EQ(keyByKey(d, count), c.lines) << c.count;
        }
    }
    const base::ProfileDocument max = doc("2147483647");
    EXPECT_EQ(max.readCountedList("List", "COUNT", "Line").size(), 5u)
        << "index 2147483647 is beyond the count";
    EXPECT_TRUE(max.readCountedList("Missing", "COUNT", "Line").empty());
    EXPECT_TRUE(max.readCountedList("List", "Missing", "Line").empty());
    // A prefix that is the start of another one: "MACRO" does not read "MACRO1-0".
    const auto macros = base::ProfileDocument::parse(
        "[S]\r\nMACRO_LINES=9\r\nMACRO1_LINES=9\r\nMACRO0=a\r\n"
        "MACRO1-0=b\r\nMACRO1=c\r\nMACRO2-1=d\r\n");
    EXPECT_EQ(macros.readCountedList("S", "MACRO_LINES", "MACRO"), (Lines{"a", "c"}));
    EXPECT_EQ(macros.readCountedList("S", "MACRO1_LINES", "MACRO1-"), (Lines{"b"}));
}

}  // namespace
