// The drawing list saved and loaded: a text file of full paths, one a line.
//
// Written as UTF-8 with a byte order mark and CR LF, so that Notepad and other programs read the
// Japanese names, and no name is lost to a code page.  Read more leniently, as people edit such files:
// the byte order mark may be missing (then a file that is not UTF-8 is read as Shift-JIS, as Notepad of
// older Windows saves it), lines may end in CR LF or LF, blank lines are skipped, blanks at a line's
// end are dropped, and quotes around a whole line (as Explorer's "パスのコピー" gives a path) too.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mainwin {

// Replaces the file in one step (the old one stays whole when the write fails); throws base::Error
// "<file> に書き込めません".
void writeListFile(const std::filesystem::path& file, const std::vector<std::string>& drawings);

// The paths in the file's order, as written; whether they exist is the caller's question.  Throws
// base::Error "ファイル <file> を開けません" when the file cannot be read.
std::vector<std::string> readListFile(const std::filesystem::path& file);

}  // namespace mainwin
