// The few file operations extraction needs beyond std::filesystem: exclusive creation that never
// goes through a link, and recognising links and junctions without following them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace archive {

class NewFile {
public:
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();
    // Creates the file; fails when anything (a file, a folder, a link) is already there.
    bool create(const std::filesystem::path& p);
    bool write(const void* data, std::size_t n);
    // Sets the modification time through the open file (Unix seconds), so that no second open of
    // the file is needed; a time outside what every clock here holds is left alone, and a failure is
    // ignored (the file itself is what matters).
    void setModificationTime(std::int64_t unixTime);
    bool close();

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

// A symbolic link, a junction or another reparse point.
bool isLink(const std::filesystem::path& p);

}  // namespace archive
