// Links already in the destination are never followed (POSIX symbolic links here; junctions
// are recognised the same way on Windows).
#include <gtest/gtest.h>

#include "archive/archive.h"
#include "archive/extract_source.h"
#include "test_util.h"

namespace {

using namespace archive_test;

TEST(ArchiveLinks, ExistingLinksInTheDestinationAreNotFollowed) {
    TempDir box;
    fs::create_directories(box / "dest");
    fs::create_directories(box / "outside");
    writeFile(box / "outside/target.txt", "keep me");
    fs::create_directory_symlink(box / "outside", box / "dest/sub");
    fs::create_symlink(box / "outside/target.txt", box / "dest/y.txt");

    LzhSpec inside;
    inside.name = "inside.txt";
    inside.dir = "sub\xFF";
    inside.data = "through the link";
    LzhSpec y;
    y.name = "y.txt";
    y.data = "new y";
    const std::string bytes = lzhArchive({inside, y});
    archive::MemorySource src(bytes);
    auto r = archive::extractFrom(src, box / "dest", {true, {}});

    // Nothing reached the outside folder, and its file is untouched.
    EXPECT_EQ(filesBelow(box / "outside"), (std::map<std::string, std::string>{{"target.txt", "keep me"}}));
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].member, "sub\\inside.txt");
    EXPECT_EQ(r.failures[0].reason, archive::kMsgLinkInPath);
    // The link y.txt was replaced by a plain file.
    EXPECT_FALSE(fs::is_symlink(box / "dest/y.txt"));
    EXPECT_EQ(readFile(box / "dest/y.txt"), "new y");
}

}  // namespace
