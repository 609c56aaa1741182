// Extraction of archives built in memory: header levels, names, members that fail, the report.
// Portable: also runs under Wine, where the Japanese names go through wide paths.
#include <gtest/gtest.h>

#include "archive/archive.h"
#include "archive/extract_source.h"
#include "test_util.h"

namespace {

using namespace archive_test;
using archive::ExtractOptions;
using archive::ExtractReport;

const std::string kNoryoku = "\x94\x5C\x97\xCD";         // 能力
const std::string kHyoSo = "\x95\x5C\x83\x5C.txt";       // 表ソ.txt

ExtractReport extract(const std::string& bytes, const fs::path& dest, bool keepFolders = true,
                      archive::Limits limits = {}) {
    archive::MemorySource src(bytes);
    ExtractOptions opt;
    opt.keepFolders = keepFolders;
    opt.limits = limits;
    return archive::extractFrom(src, dest, opt);
}

TEST(ArchiveExtract, EveryHeaderLevelWithFoldersAndJapaneseNames) {
    for (int level = 0; level <= 3; ++level) {
        SCOPED_TRACE(level);
        LzhSpec s;
        s.level = level;
        s.data = "sjis test\n";
        if (level <= 1) {
            s.name = kNoryoku + "\\" + kHyoSo;
        } else {
            s.name = kHyoSo;
            s.dir = kNoryoku + "\xFF";
        }
        TempDir dest;
        auto r = extract(lzhArchive({s}), dest.path());
        EXPECT_TRUE(r.complete()) << archive::reportText(r);
        EXPECT_EQ(r.format, archive::Format::Lzh);
        auto files = filesBelow(dest.path());
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files.begin()->first, "能力/表ソ.txt");
        EXPECT_EQ(files.begin()->second, "sjis test\n");
        ASSERT_EQ(r.files.size(), 1u);
        EXPECT_EQ(r.files[0].absolute, dest / "能力/表ソ.txt");
        EXPECT_EQ(r.files[0].relative, fs::path(base::pathFromUtf8("能力")) / base::pathFromUtf8("表ソ.txt"));
    }
}

TEST(ArchiveExtract, WithoutFolderSwitchOnlyNamesAreKept) {
    LzhSpec dir;
    dir.level = 2;
    dir.method = "-lhd-";
    dir.dir = "sub\xFF";
    LzhSpec a;
    a.level = 2;
    a.dir = "sub\xFFsub2\xFF";
    a.name = "a.dwg";
    a.data = "A";
    LzhSpec b = a;
    b.dir = "other\xFF";
    b.name = "A.DWG";  // same name in another folder: the first one stays
    b.data = "B";
    TempDir dest;
    auto r = extract(lzhArchive({dir, a, b}), dest.path(), /*keepFolders=*/false);
    auto files = filesBelow(dest.path());
    EXPECT_EQ(files, (std::map<std::string, std::string>{{"a.dwg", "A"}}));
    EXPECT_FALSE(fs::exists(dest / "sub"));
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].member, "other\\A.DWG");
    EXPECT_EQ(r.failures[0].reason, archive::kMsgDuplicateName);
}

TEST(ArchiveExtract, FailedMembersAreReportedAndTheRestExtracted) {
    LzhSpec unknown;
    unknown.name = "x.dwg";
    unknown.method = "-lhx-";
    unknown.data = std::string(100, 'x');
    unknown.packed = "garbage";
    LzhSpec link;
    link.os = 'U';
    link.method = "-lhd-";
    link.name = "evil|/etc/passwd";
    LzhSpec badCrc;
    badCrc.name = "bad.dwg";
    badCrc.data = "data";
    badCrc.crc = 0x1234;
    LzhSpec good;
    good.name = "good.dwg";
    good.data = "good";
    TempDir dest;
    auto r = extract(lzhArchive({unknown, link, badCrc, good}), dest.path());
    EXPECT_TRUE(r.fatal.empty());
    EXPECT_EQ(filesBelow(dest.path()), (std::map<std::string, std::string>{{"good.dwg", "good"}}));
    ASSERT_EQ(r.failures.size(), 3u);
    EXPECT_EQ(r.failures[0].member, "x.dwg");
    EXPECT_EQ(r.failures[0].reason, std::string(archive::kMsgUnsupportedMethod) + "（-lhx-）");
    EXPECT_EQ(r.failures[1].member, "evil");
    EXPECT_EQ(r.failures[1].reason, archive::kMsgSymlink);
    EXPECT_EQ(r.failures[2].member, "bad.dwg");
    EXPECT_EQ(r.failures[2].reason, archive::kMsgCrcError);
}

TEST(ArchiveExtract, Level3SizesAndTimesFromExtendedHeaders) {
    LzhSpec s;
    s.level = 3;
    s.name = "big.dwg";
    s.data = std::string(1000, 'q');
    std::string sizes;
    put32(sizes, 1000); put32(sizes, 0);  // packed, 64-bit
    put32(sizes, 1000); put32(sizes, 0);  // original, 64-bit
    std::string filetime(8, '\0'), times;
    // 2020-01-01 00:00:00 UTC as a FILETIME: 132223104000000000.
    std::uint64_t ft = 132223104000000000ULL;
    for (int i = 0; i < 8; ++i) filetime[i] = static_cast<char>((ft >> (8 * i)) & 0xFF);
    times = filetime + filetime + filetime;
    s.ext = {{0x42, sizes}, {0x41, times}};
    TempDir dest;
    auto r = extract(lzhArchive({s}), dest.path());
    ASSERT_TRUE(r.complete()) << archive::reportText(r);
    auto t = fs::last_write_time(dest / "big.dwg");
    auto sys = std::chrono::file_clock::to_sys(t);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count(), 1577836800);
}

// Members of two folders taken in turn, a file standing where a folder must go, and the same
// archive extracted again over its first extraction: every file is replaced and keeps its time.
TEST(ArchiveExtract, ExtractedAgainEveryFileIsReplacedAndKeepsItsTime) {
    std::string filetime(8, '\0');
    const std::uint64_t ft = 132223104000000000ULL;  // 2020-01-01 00:00:00 UTC
    for (int i = 0; i < 8; ++i) filetime[i] = static_cast<char>((ft >> (8 * i)) & 0xFF);
    auto member = [&](const std::string& dir, const std::string& name, const std::string& data) {
        LzhSpec s;
        s.level = 3;
        s.dir = dir;
        s.name = name;
        s.data = data;
        s.ext = {{0x41, filetime + filetime + filetime}};
        return s;
    };
    auto archiveWith = [&](const std::string& data) {
        return lzhArchive({member("a\xFF", "x.dwg", data), member("b\xFF", "y.dwg", data),
                           member("a\xFF", "z.dwg", data), member("", "c", data),
                           member("c\xFF", "w.dwg", data)});
    };
    TempDir dest;
    for (const std::string data : {"first", "second"}) {
        SCOPED_TRACE(data);
        auto r = extract(archiveWith(data), dest.path());
        ASSERT_EQ(r.failures.size(), 1u) << archive::reportText(r);
        EXPECT_EQ(r.failures[0].member, "c\\w.dwg");
        EXPECT_EQ(r.failures[0].reason, archive::kMsgPathConflict);
        EXPECT_EQ(filesBelow(dest.path()),
                  (std::map<std::string, std::string>{
                      {"a/x.dwg", data}, {"a/z.dwg", data}, {"b/y.dwg", data}, {"c", data}}));
        for (const char* f : {"a/x.dwg", "a/z.dwg", "b/y.dwg", "c"}) {
            auto sys = std::chrono::file_clock::to_sys(fs::last_write_time(dest / f));
            EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count(),
                      1577836800)
                << f;
        }
    }
}

TEST(ArchiveExtract, ArchiveCutShortEndsWithAClearErrorAndNoPartialFile) {
    LzhSpec a;
    a.name = "a.dwg";
    a.data = "first";
    LzhSpec b;
    b.name = "b.dwg";
    b.data = std::string(5000, 'b');
    std::string bytes = lzhArchive({a, b});
    bytes.resize(bytes.size() - 2000);
    TempDir dest;
    auto r = extract(bytes, dest.path());
    EXPECT_EQ(r.fatal, archive::kMsgTruncated);
    EXPECT_EQ(filesBelow(dest.path()), (std::map<std::string, std::string>{{"a.dwg", "first"}}));
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].member, "b.dwg");

    // A header checksum that does not match: the archive cannot be read on.
    std::string damaged = lzhArchive({a, b});
    damaged[1] = static_cast<char>(damaged[1] ^ 1);
    TempDir dest2;
    EXPECT_EQ(extract(damaged, dest2.path()).fatal, archive::kMsgCorruptArchive);
}

TEST(ArchiveExtract, BoundsStopABomb) {
    std::vector<LzhSpec> members;
    for (int i = 0; i < 6; ++i) {
        LzhSpec s;
        s.name = "m" + std::to_string(i) + ".bin";
        s.data = std::string(1000, 'z');
        members.push_back(s);
    }
    const std::string bytes = lzhArchive(members);
    {
        // Member count: the first three, then a stop.
        archive::Limits l;
        l.maxMembers = 3;
        TempDir dest;
        auto r = extract(bytes, dest.path(), true, l);
        EXPECT_EQ(r.fatal, archive::kMsgTooManyMembers);
        EXPECT_EQ(filesBelow(dest.path()).size(), 3u);
    }
    {
        // Total bytes: a member whose stored size does not fit is refused before writing.
        archive::Limits l;
        l.maxTotalBytes = 2500;
        TempDir dest;
        auto r = extract(bytes, dest.path(), true, l);
        EXPECT_EQ(filesBelow(dest.path()).size(), 2u);
        ASSERT_EQ(r.failures.size(), 4u);
        EXPECT_EQ(r.failures[0].reason, archive::kMsgTooLarge);
    }
}

TEST(ArchiveExtract, FormatIsTakenFromTheContent) {
    TempDir dir;
    LzhSpec s;
    s.name = "a.dwg";
    s.data = "x";
    writeFile(dir / "looks-like.zip", lzhArchive({s}));
    writeFile(dir / "text.lzh", "this is not an archive at all, just text");
    EXPECT_EQ(archive::detectFormat(dir / "looks-like.zip"), archive::Format::Lzh);
    auto r = archive::extractAll(dir / "looks-like.zip", dir / "out");
    EXPECT_TRUE(r.complete());
    EXPECT_TRUE(fs::exists(dir / "out/a.dwg"));
    auto bad = archive::extractAll(dir / "text.lzh", dir / "out2");
    EXPECT_EQ(bad.fatal, archive::kMsgUnknownFormat);
    EXPECT_EQ(archive::extractAll(dir / "missing.lzh", dir / "out3").fatal, archive::kMsgCannotOpen);
}

TEST(ArchiveExtract, ReportTextListsFailures) {
    ExtractReport r;
    EXPECT_EQ(archive::reportText(r), "");
    r.fatal = archive::kMsgTruncated;
    for (int i = 0; i < 22; ++i) {
        std::string name = "f";
        name += std::to_string(i);
        r.failures.push_back({name, archive::kMsgCrcError});
    }
    std::string head = archive::kMsgTruncated;
    head += "\n\n";
    head += archive::kMsgFailedHeader;
    head += "\nf0 : ";
    std::string text = archive::reportText(r);
    EXPECT_EQ(text.rfind(head, 0), 0u);
    EXPECT_NE(text.find("f19 : "), std::string::npos);
    EXPECT_EQ(text.find("f20 : "), std::string::npos);
    EXPECT_NE(text.find("ほか 2 件"), std::string::npos);
}

}  // namespace
