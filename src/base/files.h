// Whole-file reading and crash-safe writing.  Paths are std::filesystem::path so that folders and
// files with Japanese names work on Windows (the wide API is used underneath).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// The file's bytes; nullopt when it does not exist or cannot be read.
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

// Replaces (or creates) the file with `bytes` so that it never holds a half-written state: the bytes go
// to a new file in the same folder, are flushed to disk, and that file then takes the place of the old
// one in one step.  A symbolic link is written through to its target; the old file's permissions are
// kept.  A read-only file, a missing folder, a full disk or any other failure throws base::Error
// "<path> に書き込めません" and leaves the old file as it was.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// A new file written by appending, each write handed to the system at once: a program that is ended
// (even by TerminateProcess) loses no write that returned.  Others may read the file meanwhile (a
// spreadsheet showing it does not stop the writes).  Closed when destroyed.
class AppendFile {
public:
    enum class Created { kCreated, kExists, kFailed };

    AppendFile() = default;
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    ~AppendFile();

    // Makes the file, which must not exist yet (kExists: there is one, left as it is), and keeps it open.
    Created create(const std::filesystem::path& path);
    // False when the file is not open or the system did not take every byte.
    bool append(std::string_view bytes);
    bool isOpen() const;
    void close();

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

// True when a new file can be made in `folder` (tried with a file of its own, removed again).  False
// for a missing folder, a read-only share, or a folder the user may not write (under "C:\Program
// Files" without administrator rights: Windows redirects no writes of a program with a manifest).
bool canCreateFilesIn(const std::filesystem::path& folder);

// The bytes of a file that must exist; throws base::Error cannotOpenMessage(path) otherwise.
std::string readFileOrThrow(const std::filesystem::path& path);

// "<path> に書き込めません": a failed profile (INI) write.
std::string cannotWriteMessage(const std::filesystem::path& path);
// "ファイル <path> を開けません": a file that cannot be opened for reading.
std::string cannotOpenMessage(const std::filesystem::path& path);
// "ファイル <path> を作成できません": a new file that cannot be created (callers that create a file
// with writeFileAtomically may catch its error and raise this text instead).
std::string cannotCreateMessage(const std::filesystem::path& path);

// An entry of a folder: its path, and whether it is a folder (a link counts as what it leads to, as
// with std::filesystem::is_directory).
struct FolderEntry {
    std::filesystem::path path;
    bool folder = false;
};
// The entries of a folder in the file system's order, without "." and ".."; none when it cannot be
// read.  On Windows the kinds come with the listing itself, and only a link is asked where it leads:
// asking each entry (as a directory iterator does with the C runtime of MinGW) was most of the time a
// large folder took under Wine.
std::vector<FolderEntry> listFolder(const std::filesystem::path& folder);

// The path as UTF-8 text, for messages and lists.
std::string pathToUtf8(const std::filesystem::path& path);
// A path from UTF-8 text (Windows: converted to UTF-16; elsewhere the bytes as they are).
std::filesystem::path pathFromUtf8(std::string_view utf8);

}  // namespace base
