#include "mainwin/temporary_folder.h"

#include "archive/out_file.h"

#include <system_error>
#include <vector>

namespace mainwin {

namespace fs = std::filesystem;

namespace {

// Removes a file or a link itself; a read-only file gets write permission first.
void removeEntry(const fs::path& p) {
    std::error_code ec;
    if (fs::remove(p, ec) || !ec) return;
    fs::permissions(p, fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow, ec);
    fs::remove(p, ec);
}

void deleteContents(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    for (const fs::path& p : entries) {
        // A link or junction is removed as it is: what it points to lies outside the folder.
        if (archive::isLink(p)) {
            removeEntry(p);
            continue;
        }
        std::error_code sec;
        if (fs::is_directory(fs::symlink_status(p, sec))) {
            DeleteFolderTree(p);
        } else {
            removeEntry(p);
        }
    }
}

}  // namespace

void DeleteFolderTree(const fs::path& folder) {
    if (archive::isLink(folder)) {
        removeEntry(folder);
        return;
    }
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
    deleteContents(folder);
    fs::remove(folder, ec);  // fails, and stays, while something inside could not be deleted
}

void resetTemporaryFolder(const fs::path& folder) {
    DeleteFolderTree(folder);
    std::error_code ec;
    fs::create_directory(folder, ec);
}

}  // namespace mainwin
