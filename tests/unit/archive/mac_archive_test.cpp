// Archives made on a Mac: decomposed names come out composed, and what the Finder leaves beside the
// user's files (the "__MACOSX" tree, AppleDouble "._" files, ".DS_Store") is not extracted.
// Portable: under Wine the names are composed by the system's normaliser.
#include <gtest/gtest.h>

#include "archive/archive.h"
#include "archive/extract_source.h"
#include "archive/nfc.h"
#include "test_util.h"
#include "zip_writer.h"

namespace {

using namespace archive_test;
using Files = std::map<std::string, std::string>;

const std::string kVoiced = "\xE3\x82\x99";  // U+3099, the combining voiced mark

archive::ExtractReport extract(const std::string& bytes, const fs::path& dest, bool keepFolders) {
    archive::MemorySource src(bytes);
    archive::ExtractOptions opt;
    opt.keepFolders = keepFolders;
    return archive::extractFrom(src, dest, opt);
}

TEST(ArchiveNfc, ComposesWhatAMacDecomposesAndLeavesTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {kMacBu + "ロック図.dxf", "ブロック図.dxf"},
        {kMacPu + "ラン " + kMacPa + "ース", "プラン パース"},
        {"ウ" + kVoiced + "ィラ", "ヴィラ"},
        {"か" + kVoiced + "き\xE3\x82\x9A", "がき\xE3\x82\x9A"},  // き takes no semi-voiced mark
        {"Cafe\xCC\x81 A\xCC\x8A"
         "ngstro\xCC\x88m",
         "Café Ångström"},
        {"e\xCC\x81\xCC\x81", "é\xCC\x81"},  // one mark joins, the second stays
        {kVoiced + "x", kVoiced + "x"},      // a mark with nothing before it
        {"ﾊﾞｰ", "ﾊﾞｰ"},                      // half-width stays (NFKC would change it)
        {"ブロック図.dwg", "ブロック図.dwg"},
        {"\x94\x5C\x97\xCD", "\x94\x5C\x97\xCD"},  // not UTF-8: unchanged
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(archive::composeNfc(in), out) << in;
}

TEST(ArchiveMac, OnlyTheRealFilesAreExtractedUnderComposedNames) {
    const std::string zip = macZip({{kMacPu + "ラン/" + kMacBu + "ロック図.dxf", "drawing"},
                                    {kMacPu + "ラン/詳細/" + kMacPa + "ーツ.dwg", "part"},
                                    {"readme.txt", "text"}});
    struct Case {
        bool keepFolders;
        Files files;
    };
    const Case cases[] = {
        {true,
         {{"プラン/ブロック図.dxf", "drawing"}, {"プラン/詳細/パーツ.dwg", "part"}, {"readme.txt", "text"}}},
        {false, {{"ブロック図.dxf", "drawing"}, {"パーツ.dwg", "part"}, {"readme.txt", "text"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepFolders);
        TempDir dest;
        auto r = extract(zip, dest.path(), c.keepFolders);
        EXPECT_TRUE(r.complete()) << archive::reportText(r);
        EXPECT_EQ(filesBelow(dest.path()), c.files);
        EXPECT_EQ(r.files.size(), c.files.size());
        EXPECT_FALSE(fs::exists(dest / "__MACOSX"));
    }
}

TEST(ArchiveMac, LeftoversAreKnownByNameAndAppleDoubleFilesByTheirMagic) {
    const std::string zip = zipArchive({
        {"._plan.dwg", appleDouble()},               // outside "__MACOSX" too
        {"._notes.txt", "not an AppleDouble file"},  // a name alone does not make one
        {"._", "x"},
        {"sub/Thumbs.db", "thumbs"},
        {"sub/.ds_store", "finder"},
        {"__macosx/x.dwg", "fork"},
        {"Thumbs.db/a.dwg", "a"},  // a folder of that name is the user's
        {"plan.dwg", "plan"},
    });
    TempDir dest;
    auto r = extract(zip, dest.path(), true);
    EXPECT_TRUE(r.complete()) << archive::reportText(r);
    EXPECT_EQ(filesBelow(dest.path()), (Files{{"._notes.txt", "not an AppleDouble file"},
                                              {"._", "x"},
                                              {"Thumbs.db/a.dwg", "a"},
                                              {"plan.dwg", "plan"}}));
}

TEST(ArchiveMac, NamesFromEveryUtf8SourceAreComposedAndMayClash) {
    // The UTF-8 flag, the Unicode path field beside the stored name, and an LZH header in code page
    // 65001.
    LzhSpec lzh;
    lzh.dir = kMacPu + "ラン\xFF";
    lzh.name = "フ" + kVoiced + "ラン.dwg";
    lzh.data = "lzh";
    std::string cp65001;
    put32(cp65001, 65001);
    lzh.ext = {{0x46, cp65001}};
    struct Case {
        std::string archive;
        Files files;
    };
    const Case cases[] = {
        {zipArchive({{kMacBu + "1.dwg", "flag"}}), {{"ブ1.dwg", "flag"}}},
        {zipArchive({{"BU2.dwg", "field", false, kMacBu + "2.dwg"}}), {{"ブ2.dwg", "field"}}},
        {lzhArchive({lzh}), {{"プラン/ブラン.dwg", "lzh"}}},
    };
    for (const Case& c : cases) {
        TempDir dest;
        auto r = extract(c.archive, dest.path(), true);
        EXPECT_TRUE(r.complete()) << archive::reportText(r);
        EXPECT_EQ(filesBelow(dest.path()), c.files);
    }

    // Two members that become one name: the second is refused like any other duplicate.
    TempDir dest;
    auto r =
        extract(zipArchive({{"ブ.dwg", "composed"}, {kMacBu + ".dwg", "decomposed"}}), dest.path(), true);
    EXPECT_EQ(filesBelow(dest.path()), (Files{{"ブ.dwg", "composed"}}));
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].member, "ブ.dwg");
    EXPECT_EQ(r.failures[0].reason, archive::kMsgDuplicateName);
}

}  // namespace
