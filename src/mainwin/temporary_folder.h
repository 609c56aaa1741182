// Emptying the temporary folder "tmp" of the program folder, where archives are extracted.
#pragma once

#include <filesystem>

namespace mainwin {

// Deletes the folder's contents and the folder.  A link or junction inside it is removed itself and
// never followed, so nothing outside the folder is touched.  Hidden files go too, since the folder
// belongs to this program.  Failures are ignored: what cannot be deleted stays, and so does the
// folder then.  When the folder path itself is a link, only the link is removed.
void DeleteFolderTree(const std::filesystem::path& folder);

// The temporary folder emptied and created again (creating it is skipped silently when it stayed).
void resetTemporaryFolder(const std::filesystem::path& folder);

}  // namespace mainwin
