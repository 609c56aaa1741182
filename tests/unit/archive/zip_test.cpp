// ZIP archives made at test time by make_zip_fixtures.py (python3's zipfile, Info-ZIP's zip and
// hand-made records for zip64, CP932 names and unsafe names).
#include <gtest/gtest.h>

#include <cstdlib>

#include "archive/archive.h"
#include "test_util.h"

namespace {

using namespace archive_test;
using Files = std::map<std::string, std::string>;

std::string content(const std::string& name) { return "content of " + name + "\n"; }

std::string bigText() {
    std::string s;
    for (int i = 0; i < 20000; ++i) s += "line " + std::to_string(i) + " of the drawing list\n";
    return s;
}

class ArchiveZip : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string cmd = "'" DV_PYTHON3 "' '" DV_ZIP_FIXTURE_SCRIPT "' '" + dir().string() + "' 2>&1";
        ok_ = std::system(cmd.c_str()) == 0;
    }
    void SetUp() override {
        if (!ok_) GTEST_SKIP() << "python3 could not make the ZIP fixtures";
    }

    archive::ExtractReport extract(const std::string& name, bool keepFolders = true, archive::Limits limits = {}) {
        archive::ExtractOptions opt;
        opt.keepFolders = keepFolders;
        opt.limits = limits;
        auto r = archive::extractAll(dir() / name, out_.path(), opt);
        EXPECT_EQ(r.format, archive::Format::Zip);
        return r;
    }
    Files files() const { return filesBelow(out_.path()); }
    bool exists(const std::string& name) const { return fs::exists(dir() / name); }
    // Made once per build tree and shared by the test processes.
    static fs::path dir() { return DV_ZIP_FIXTURE_DIR; }

    static bool ok_;
    TempDir out_;
};
bool ArchiveZip::ok_ = false;

TEST_F(ArchiveZip, StoredDeflateDescriptorAndZip64) {
    struct Case {
        const char* archive;
        Files expected;
    };
    const Case cases[] = {
        {"stored.zip", {{"a.txt", content("a.txt")}, {"sub/b.txt", content("sub/b.txt")}}},
        {"deflate.zip", {{"big.txt", bigText()}, {"a.txt", content("a.txt")}}},
        {"descriptor.zip", {{"big.txt", bigText()}, {"a.txt", content("a.txt")}}},
        {"zip64.zip", {{"a.txt", content("a.txt")}, {"sub/b.txt", content("sub/b.txt")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        TempDir out;
        auto r = archive::extractAll(dir() / c.archive, out.path(), {true, {}});
        EXPECT_TRUE(r.complete()) << archive::reportText(r);
        EXPECT_EQ(filesBelow(out.path()), c.expected);
    }
    extract("stored.zip");
    EXPECT_TRUE(fs::is_directory(out_.path() / "sub/empty"));
}

TEST_F(ArchiveZip, NamesInUtf8AndCp932) {
    struct Case {
        const char* archive;
        Files expected;
    };
    const Case cases[] = {
        {"utf8.zip", {{"図面/平面図.dwg", content("図面/平面図.dwg")}}},
        {"cp932.zip", {{"図面/表ソ.dwg", content("図面\\表ソ.dwg")}, {"能力/表.txt", content("能力/表.txt")}}},
        // The Unicode path field counts only when its CRC matches the stored name.
        {"unicode_extra.zip", {{"ユニコード.txt", content("ユニコード.txt")}, {"旧名2.txt", content("旧名2.txt")}}},
        {"cp932_zip.zip", {{"能力/表ソ.txt", content("能力/表ソ.txt")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        if (!exists(c.archive)) continue;  // Info-ZIP's zip is missing
        TempDir out;
        auto r = archive::extractAll(dir() / c.archive, out.path(), {true, {}});
        EXPECT_TRUE(r.complete()) << archive::reportText(r);
        EXPECT_EQ(filesBelow(out.path()), c.expected);
    }
}

TEST_F(ArchiveZip, EncryptedMemberIsRefusedAndTheOthersExtracted) {
    auto r = extract("encrypted.zip");
    EXPECT_EQ(files(), (Files{{"plain.txt", content("plain.txt")}}));
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].member, "secret.txt");
    EXPECT_EQ(r.failures[0].reason, archive::kMsgEncrypted);
}

TEST_F(ArchiveZip, UnsafeNamesStayInsideTheDestination) {
    auto r = extract("traversal.zip");
    Files expected;
    for (auto [stored, safe] : std::vector<std::pair<std::string, std::string>>{
             {"../evil1.txt", "evil1.txt"},
             {"/abs/evil2.txt", "abs/evil2.txt"},
             {"C:/drive/evil3.txt", "drive/evil3.txt"},
             {"a/../../evil4.txt", "evil4.txt"},
             {"sub\\..\\..\\evil5.txt", "evil5.txt"},
             {"CON.txt", "_CON.txt"},
             {"aux", "_aux"},
             {"dots...", "dots"},
             {"blank ", "blank"},
             {"x:stream.txt", "x_stream.txt"},
             {"ctrl\x01.txt", "ctrl_.txt"},
             {"ok.txt", "ok.txt"}})
        expected[safe] = content(stored);
    EXPECT_EQ(files(), expected);
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].member, "link");
    EXPECT_EQ(r.failures[0].reason, archive::kMsgSymlink);
    EXPECT_FALSE(fs::exists(out_.path().parent_path() / "evil1.txt"));
}

TEST_F(ArchiveZip, DamageIsReportedAndNothingHalfWrittenStays) {
    auto r = extract("corrupt.zip");
    EXPECT_EQ(files(), (Files{{"good.txt", content("good.txt")}, {"big.txt", bigText()}}));
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].member, "broken.txt");
    EXPECT_TRUE(r.failures[0].reason == archive::kMsgCrcError || r.failures[0].reason == archive::kMsgCorruptData);

    TempDir out;
    auto t = archive::extractAll(dir() / "truncated.zip", out.path(), {true, {}});
    EXPECT_EQ(t.fatal, archive::kMsgTruncated);
    EXPECT_TRUE(filesBelow(out.path()).empty());
}

TEST_F(ArchiveZip, BombsAreStopped) {
    // 100 MiB of zeros from 100 KiB: refused before anything is written.
    auto r = extract("bomb.zip");
    EXPECT_TRUE(files().empty());
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].reason, archive::kMsgTooLarge);

    // Twenty members of 1 MiB each, each harmless alone: stopped while written, once the total
    // passes the ratio; the member being written is removed.
    archive::Limits l;
    l.ratioFreeBytes = 4 << 20;
    l.maxRatio = 100;
    TempDir out;
    auto m = archive::extractAll(dir() / "bomb_many.zip", out.path(), {true, l});
    EXPECT_EQ(m.fatal, archive::kMsgLimitReached);
    EXPECT_EQ(filesBelow(out.path()).size(), 4u);
    ASSERT_EQ(m.failures.size(), 1u);
    EXPECT_EQ(m.failures[0].member, "zeros04.bin");
    EXPECT_EQ(m.failures[0].reason, archive::kMsgStopped);

    archive::Limits few;
    few.maxMembers = 5;
    TempDir out2;
    auto n = archive::extractAll(dir() / "many.zip", out2.path(), {true, few});
    EXPECT_EQ(n.fatal, archive::kMsgTooManyMembers);
    EXPECT_EQ(filesBelow(out2.path()).size(), 5u);
}

TEST_F(ArchiveZip, SameNameWithoutFoldersKeepsTheFirst) {
    auto r = extract("duplicate.zip", /*keepFolders=*/false);
    EXPECT_EQ(files(), (Files{{"x.txt", content("a/x.txt")}, {"y.txt", content("c/y.txt")}}));
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].member, "b\\X.txt");
    EXPECT_EQ(r.failures[0].reason, archive::kMsgDuplicateName);
}

TEST_F(ArchiveZip, DamagedCopiesEndCleanly) {
    std::mt19937 rng(777);
    archive::Limits limits;
    limits.maxTotalBytes = 8 << 20;
    for (const char* name : {"stored.zip", "deflate.zip", "zip64.zip", "cp932.zip", "traversal.zip"}) {
        std::string bytes = readFile(dir() / name);
        for (int round = 0; round < 40; ++round) {
            std::string d = bytes;
            if (round % 4 == 0) {
                d.resize(rng() % d.size());
            } else {
                for (int k = 0; k < 1 + round % 3; ++k) d[rng() % d.size()] = static_cast<char>(rng());
            }
            TempDir box;
            writeFile(box / "a.zip", d);
            auto r = archive::extractAll(box / "a.zip", box / "dest", {true, limits});
            for (const auto& e : fs::directory_iterator(box.path())) {
                auto n = e.path().filename();
                EXPECT_TRUE(n == "dest" || n == "a.zip") << n;
            }
        }
    }
}

}  // namespace
