// Creating and deleting button sets, and the names a set may have.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace store {

// The message that refuses `name` as the name of a new set, or an empty text when the name can be a
// file of the BottonSets folder.  Refused: characters that Windows file names cannot hold (which
// also keeps the file inside the folder: "..\x", "C:\x", "a/b"), Windows' reserved device names
// ("CON", "com1.x" ...), a blank or period at the end (Windows drops them from file names), the
// template's own name "base", and names that the settings file would not give back as they are (a
// blank at the start, a name in quotes, characters Shift-JIS cannot hold): after a restart such a
// set would be lost.  The empty name is the caller's to refuse.
std::string setNameProblem(std::string_view name);

// True when "BottonSets\" + name + ".ini" names a file inside the set folder: no characters that
// file names cannot hold, no reserved device name, not empty.
bool isSetFileName(std::string_view name);

// Copies BottonSets\base.ini line by line into the set's file (CR LF line ends), replacing a file of
// that name.  Throws base::Error: "<base.ini> を開けません" when the template cannot be read,
// "<file> を作成できません" when the new file cannot be written.
void createButtonSet(const std::filesystem::path& programFolder, std::string_view name);

// Where a deleted set goes.  The window layer moves the file to the recycle bin without a question
// (the user can restore it); tests record the path.
class SetRecycler {
public:
    virtual ~SetRecycler() = default;
    // False where a deleted file could not be restored by the user (no recycle bin on a network
    // share or a removable drive): the caller asks before it deletes for good.
    virtual bool canRecycle(const std::filesystem::path& file) = 0;
    // To the recycle bin; false when the file could not be moved (in use, read-only, gone).
    virtual bool recycle(const std::filesystem::path& file) = 0;
};

}  // namespace store
