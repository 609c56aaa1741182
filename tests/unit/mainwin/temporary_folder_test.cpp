// Emptying the temporary folder: links inside it are removed, never followed (symbolic links need
// no privileges natively, so this runs in the native tree).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mainwin/temporary_folder.h"

namespace mainwin::test {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFolder, EverythingInsideGoesButNothingALinkPointsTo) {
    fs::path dir = fs::temp_directory_path() / "dv mainwin tmpfolder";
    fs::remove_all(dir);
    fs::path tmp = dir / "tmp", outside = dir / "outside";
    fs::create_directories(tmp / "plans" / "deep");
    fs::create_directories(outside);
    std::ofstream(tmp / "a.dwg") << "x";
    std::ofstream(tmp / ".hidden") << "x";
    std::ofstream(tmp / "plans" / "deep" / "b.dwg") << "x";
    std::ofstream(outside / "keep.dwg") << "x";
    fs::create_directory_symlink(outside, tmp / "plans" / "link");
    fs::create_symlink(outside / "keep.dwg", tmp / "file-link.dwg");
    fs::permissions(tmp / "a.dwg", fs::perms::owner_read);

    resetTemporaryFolder(tmp);
    EXPECT_TRUE(fs::is_directory(tmp));
    EXPECT_TRUE(fs::is_empty(tmp));
    EXPECT_TRUE(fs::exists(outside / "keep.dwg"));

    // The temporary folder itself a link: only the link goes, a real folder takes its place.
    fs::remove(tmp);
    fs::create_directory_symlink(outside, tmp);
    resetTemporaryFolder(tmp);
    EXPECT_TRUE(fs::exists(outside / "keep.dwg"));
    EXPECT_FALSE(fs::is_symlink(tmp));
    EXPECT_TRUE(fs::is_directory(tmp));

    DeleteFolderTree(dir / "missing");  // nothing happens
    fs::remove_all(dir);
}

}  // namespace
}  // namespace mainwin::test
