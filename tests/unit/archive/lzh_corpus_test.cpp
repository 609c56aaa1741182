// The shared LZH corpus: what each archive must extract to, agreement with lhasa, and damaged
// copies that must neither crash nor write outside the destination.
#include <gtest/gtest.h>

#include <cstdlib>

#include "archive/archive.h"
#include "archive/extract_source.h"
#include "test_util.h"

namespace {

using namespace archive_test;

const fs::path kLzh = fs::path(DV_TESTDATA_DIR) / "lzh";

#define REQUIRE_CORPUS()                                                          \
    if (!fs::exists(kLzh / "INDEX.md")) GTEST_SKIP() << "no LZH corpus at " << kLzh

struct Expected {
    std::string rel;  // UTF-8, "/" between folders
    std::size_t size;
    std::uint16_t crc;
};

struct Failure {
    std::string member;
    std::string reason;
};

struct CorpusCase {
    std::string archive;
    std::vector<Expected> files;
    std::vector<Failure> failures;
    std::string fatal;
};

const Expected kGpl{"gpl-2", 18092, 0xa33a};
const Expected kGplUpper{"GPL-2", 18092, 0xa33a};
const Expected kHello{"subdir/subdir2/hello.txt", 12, 0x9778};

const std::vector<CorpusCase> kCorpus = {
    {"archives/explzh_723/h0_lh5.lzh", {kGpl}, {}, ""},
    {"archives/explzh_723/h1_lh6.lzh", {kGpl}, {}, ""},
    {"archives/explzh_723/h2_lh7.lzh", {kGpl}, {}, ""},
    {"archives/explzh_723/h0_subdir.lzh", {kHello}, {}, ""},
    {"archives/explzh_723/h1_subdir.lzh", {kHello}, {}, ""},
    {"archives/explzh_723/h2_subdir.lzh", {kHello}, {}, ""},
    {"archives/lhmelt_16536/h1_lh1.lzh", {kGpl}, {}, ""},
    {"archives/lhmelt_16536/h2_subdir.lzh", {kHello}, {}, ""},
    {"archives/unlha32/h2_lhx.lzh", {}, {{"GPL-2", std::string(archive::kMsgUnsupportedMethod) + "（-lhx-）"}}, ""},
    {"archives/lha213/lh5_long.lzh", {{"LONG.TXT", 1241658, 0x6a7c}}, {}, ""},
    {"archives/lharc113/lh1.lzh", {kGplUpper}, {}, ""},
    {"archives/larc333/lz5.lzs", {kGplUpper}, {}, ""},
    {"archives/generated/lzs/lzs.lzs", {kGplUpper}, {}, ""},
    {"archives/lha_unix114i/h1_lh5.lzh", {kGpl}, {}, ""},
    {"archives/lha_unix114i/h2_symlink.lzh", {}, {{"symlink", archive::kMsgSymlink}}, ""},
    {"archives/morphos_lha_2717/h2_huge.lzh", {}, {{"zero.bin", archive::kMsgTooLarge}}, ""},
    {"archives/lhark04d/lh7.lzh", {}, {{"GPL-2", archive::kMsgCrcError}}, ""},
    {"archives/lengths/lh1-0.lzh", {{"0.bin", 0, 0}}, {}, ""},
    {"archives/regression/abspath.lzh", {{"tmp/absolute_path.txt", 46, 0x6bc0}}, {}, ""},
    {"archives/regression/dotdot.lzh", {{"evil1.txt", 13, 0x3ad2}, {"evil2.txt", 18, 0x3d30}}, {}, ""},
    {"archives/regression/symlink1.lzh", {{"foo.txt", 12, 0x9778}}, {{"foo.txt", archive::kMsgSymlink}}, ""},
    {"archives/regression/truncated.lzh", {}, {{"GPL-2", archive::kMsgMemberTruncated}}, archive::kMsgTruncated},
    {"archives/regression/unixsep.lzh", {{"SUBDIR/SUBDIR2/HELLO.TXT", 12, 0x9778}}, {}, ""},
    {"generated-jlha/sjis_h0.lzh", {{"能力/表ソ.txt", 10, 0x785f}}, {}, ""},
    {"generated-jlha/sjis_h1.lzh", {{"能力/表ソ.txt", 10, 0x785f}}, {}, ""},
};

TEST(ArchiveLzhCorpus, ExtractsAsTheIndexSays) {
    REQUIRE_CORPUS();
    for (const auto& c : kCorpus) {
        SCOPED_TRACE(c.archive);
        TempDir dest;
        archive::ExtractOptions opt;
        opt.keepFolders = true;
        auto r = archive::extractAll(kLzh / c.archive, dest.path(), opt);
        EXPECT_EQ(r.fatal, c.fatal);
        auto files = filesBelow(dest.path());
        ASSERT_EQ(files.size(), c.files.size());
        for (const auto& e : c.files) {
            ASSERT_TRUE(files.count(e.rel)) << e.rel;
            EXPECT_EQ(files[e.rel].size(), e.size) << e.rel;
            EXPECT_EQ(crc16Of(files[e.rel]), e.crc) << e.rel;
        }
        ASSERT_EQ(r.failures.size(), c.failures.size()) << archive::reportText(r);
        for (std::size_t i = 0; i < c.failures.size(); ++i) {
            EXPECT_EQ(r.failures[i].member, c.failures[i].member);
            EXPECT_EQ(r.failures[i].reason, c.failures[i].reason);
        }
        EXPECT_EQ(r.files.size(), files.size());
    }
}

TEST(ArchiveLzhCorpus, SymlinkMemberLeavesNoLinkAndNoTarget) {
    REQUIRE_CORPUS();
    TempDir dest;
    archive::extractAll(kLzh / "archives/regression/symlink1.lzh", dest.path(), {true, {}});
    EXPECT_FALSE(fs::is_symlink(dest / "foo.txt"));
    EXPECT_TRUE(fs::is_regular_file(dest / "foo.txt"));
    EXPECT_FALSE(fs::exists(dest / "bar.txt"));
}

TEST(ArchiveLzhCorpus, WithoutFolderSwitchFilesLandAtTheTop) {
    REQUIRE_CORPUS();
    for (const char* a : {"archives/explzh_723/h1_subdir.lzh", "generated-jlha/sjis_h0.lzh"}) {
        TempDir dest;
        auto r = archive::extractAll(kLzh / a, dest.path(), {false, {}});
        EXPECT_TRUE(r.complete()) << archive::reportText(r);
        auto files = filesBelow(dest.path());
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files.begin()->first.find('/'), std::string::npos) << files.begin()->first;
        // No folders either.
        for (const auto& e : fs::directory_iterator(dest.path())) EXPECT_FALSE(e.is_directory());
    }
}

// -lh4- streams are -lh5- streams with a 4 KiB dictionary: relabel a member and decode it.
TEST(ArchiveLzhCorpus, Lh4Method) {
    REQUIRE_CORPUS();
    std::string bytes = readFile(kLzh / "archives/explzh_723/h0_lh5.lzh");
    ASSERT_EQ(bytes.substr(2, 5), "-lh5-");
    bytes[5] = '4';
    unsigned sum = 0;
    for (std::size_t i = 2; i < static_cast<unsigned char>(bytes[0]) + 2u; ++i) sum += static_cast<unsigned char>(bytes[i]);
    bytes[1] = static_cast<char>(sum & 0xFF);
    archive::MemorySource src(bytes);
    TempDir dest;
    auto r = archive::extractFrom(src, dest.path(), {});
    EXPECT_TRUE(r.complete()) << archive::reportText(r);
    EXPECT_EQ(crc16Of(readFile(dest / "gpl-2")), 0xa33a);
}

bool haveLhasa() { return std::system("command -v lha >/dev/null 2>&1") == 0; }

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Our output must equal lhasa's byte for byte wherever lhasa extracts correctly.  lhasa lower-
// cases all-capital MS-DOS names, so names are compared without case.
void expectSameAsLhasa(const fs::path& archivePath) {
    SCOPED_TRACE(archivePath.string());
    TempDir ours, theirs;
    archive::extractAll(archivePath, ours.path(), {true, {}});
    std::string cmd = "cd '" + theirs.path().string() + "' && lha -xqf '" + archivePath.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::map<std::string, std::string> a, b;
    for (auto& [k, v] : filesBelow(ours.path())) a[lower(k)] = v;
    for (auto& [k, v] : filesBelow(theirs.path())) b[lower(k)] = v;
    EXPECT_FALSE(b.empty());
    EXPECT_EQ(a.size(), b.size());
    for (auto& [k, v] : b) {
        ASSERT_TRUE(a.count(k)) << k;
        EXPECT_TRUE(a[k] == v) << k << " differs from lhasa's output";
    }
}

TEST(ArchiveLzhCorpus, SameBytesAsLhasa) {
    REQUIRE_CORPUS();
    if (!haveLhasa()) GTEST_SKIP() << "lhasa (lha) is not installed";
    for (const char* a : {
             "archives/explzh_723/h0_lh5.lzh", "archives/explzh_723/h1_lh6.lzh",
             "archives/explzh_723/h2_lh7.lzh", "archives/explzh_723/h0_subdir.lzh",
             "archives/explzh_723/h1_subdir.lzh", "archives/explzh_723/h2_subdir.lzh",
             "archives/lhmelt_16536/h1_lh1.lzh", "archives/lha213/lh5_long.lzh",
             "archives/lharc113/lh1.lzh", "archives/larc333/lz5.lzs",
             "archives/generated/lzs/lzs.lzs", "archives/lha_unix114i/h1_lh5.lzh",
             "archives/lengths/lh1-0.lzh", "archives/regression/unixsep.lzh"})
        expectSameAsLhasa(kLzh / a);
    // Header level 3 is not in the corpus: build one.
    LzhSpec s;
    s.level = 3;
    s.name = "level3.txt";
    s.dir = "dir\xFF";
    s.data = "made with header level 3\n";
    TempDir t;
    writeFile(t / "level3.lzh", lzhArchive({s}));
    expectSameAsLhasa(t / "level3.lzh");
}

// Damaged copies of every small archive: cut short, or bytes changed.  Extraction must return,
// and whatever it writes stays inside the destination.
TEST(ArchiveLzhCorpus, DamagedArchivesEndCleanly) {
    REQUIRE_CORPUS();
    std::mt19937 rng(12345);
    archive::Limits limits;
    limits.maxTotalBytes = 8 << 20;
    for (const auto& c : kCorpus) {
        std::string bytes = readFile(kLzh / c.archive);
        if (bytes.size() > 100000) continue;
        for (int round = 0; round < 40; ++round) {
            std::string d = bytes;
            if (round % 4 == 0) {
                d.resize(rng() % d.size());
            } else {
                for (int k = 0; k < 1 + round % 3; ++k) d[rng() % d.size()] = static_cast<char>(rng());
            }
            TempDir box;
            archive::MemorySource src(d);
            auto r = archive::extractFrom(src, box / "dest", {true, limits});
            for (const auto& f : r.files) {
                auto rel = fs::relative(f.absolute, box / "dest");
                EXPECT_FALSE(rel.empty() || *rel.begin() == "..") << f.absolute;
            }
            for (const auto& e : fs::directory_iterator(box.path())) EXPECT_EQ(e.path().filename(), "dest");
        }
    }
}

}  // namespace
