#include "base/files.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

#include "base/error.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace base {

std::string pathToUtf8(const fs::path& path) {
    const std::u8string u = path.u8string();
    return std::string(u.begin(), u.end());
}

fs::path pathFromUtf8(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string cannotWriteMessage(const fs::path& path) { return pathToUtf8(path) + " に書き込めません"; }
std::string cannotOpenMessage(const fs::path& path) { return "ファイル " + pathToUtf8(path) + " を開けません"; }
bool canCreateFilesIn(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path probe = folder / ("~dravex-write-check-" + std::to_string(ticks) + ".tmp");
    try {
        writeFileAtomically(probe, "");
    } catch (const Error&) {
        return false;
    }
    fs::remove(probe, ec);
    return true;
}

std::string cannotCreateMessage(const fs::path& path) { return "ファイル " + pathToUtf8(path) + " を作成できません"; }

std::string readFileOrThrow(const fs::path& path) {
    auto bytes = readFileBytes(path);
    if (!bytes) throw Error(cannotOpenMessage(path));
    return std::move(*bytes);
}

namespace {
// A name for the temporary file beside the target that no other writer picks.
fs::path temporaryBeside(const fs::path& target, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
#ifdef _WIN32
    const unsigned long pid = GetCurrentProcessId();
#else
    const unsigned long pid = static_cast<unsigned long>(getpid());
#endif
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    // Not derived from the target's name: a file left by a crash must not look like a set ("*.ini*").
    const std::string name = "~dv" + std::to_string(pid) + "-" + std::to_string(counter++) + "-" +
                             std::to_string((ticks + attempt) % 1000000) + ".tmp";
    return target.parent_path() / name;
}

// The file a write replaces: a symbolic link is followed so that the link stays.
fs::path writeTarget(const fs::path& path) {
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        fs::path t = fs::canonical(path, ec);
        if (!ec) return t;
    }
    return path;
}
}  // namespace

#ifdef _WIN32

std::optional<std::string> readFileBytes(const fs::path& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string out;
    char buf[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(h, buf, sizeof buf, &got, nullptr)) {
            CloseHandle(h);
            return std::nullopt;
        }
        if (got == 0) break;
        out.append(buf, got);
    }
    CloseHandle(h);
    return out;
}

void writeFileAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path target = writeTarget(path);
    const DWORD attrs = GetFileAttributesW(target.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        throw Error(cannotWriteMessage(path));

    fs::path tmp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        tmp = temporaryBeside(target, attempt);
        h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (h == INVALID_HANDLE_VALUE) throw Error(cannotWriteMessage(path));

    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        ok = WriteFile(h, bytes.data() + done, chunk, &written, nullptr) && written == chunk;
        done += written;
    }
    ok = ok && FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    // The new file keeps the old one's hidden, system and archive marks, as an in-place write would.
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                       FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (ok && attrs != INVALID_FILE_ATTRIBUTES && (attrs & kept) != 0) SetFileAttributesW(tmp.c_str(), attrs & kept);
    if (ok) {
        // A virus scanner or indexer may hold the old file for a moment.
        ok = false;
        for (int attempt = 0; attempt < 5 && !ok; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ok = MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
            if (!ok && GetLastError() != ERROR_ACCESS_DENIED && GetLastError() != ERROR_SHARING_VIOLATION) break;
        }
    }
    if (!ok) {
        DeleteFileW(tmp.c_str());
        throw Error(cannotWriteMessage(path));
    }
}

std::vector<FolderEntry> listFolder(const fs::path& folder) {
    std::vector<FolderEntry> out;
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileExW((folder / L"*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        const wchar_t* name = data.cFileName;
        if (name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'))) continue;
        FolderEntry e{folder / name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
        if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            std::error_code ec;
            e.folder = fs::is_directory(e.path, ec);
        }
        out.push_back(std::move(e));
    } while (FindNextFileW(h, &data));
    FindClose(h);
    return out;
}

AppendFile::Created AppendFile::create(const fs::path& path) {
    close();
    HANDLE h =
        CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS ? Created::kExists : Created::kFailed;
    handle_ = h;
    return Created::kCreated;
}

bool AppendFile::append(std::string_view bytes) {
    if (handle_ == nullptr) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(static_cast<HANDLE>(handle_), bytes.data() + done, chunk, &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

bool AppendFile::isOpen() const { return handle_ != nullptr; }

void AppendFile::close() {
    if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
}

AppendFile::AppendFile(AppendFile&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

#else

std::optional<std::string> readFileBytes(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        out.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return out;
}

void writeFileAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path target = writeTarget(path);
    bool existed = false;
    mode_t mode = 0;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        existed = true;
        // Like Windows, a file without write permission is read-only even for a privileged user.
        if (S_ISDIR(st.st_mode) || (st.st_mode & S_IWUSR) == 0) throw Error(cannotWriteMessage(path));
        mode = st.st_mode & 07777;
    }

    fs::path tmp;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = temporaryBeside(target, attempt);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existed ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw Error(cannotWriteMessage(path));

    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && (!existed || ::fchmod(fd, mode) == 0);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        throw Error(cannotWriteMessage(path));
    }
    // Make the rename itself durable.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

std::vector<FolderEntry> listFolder(const fs::path& folder) {
    std::vector<FolderEntry> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        out.push_back({it->path(), it->is_directory(sec)});
    }
    return out;
}

AppendFile::Created AppendFile::create(const fs::path& path) {
    close();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? Created::kExists : Created::kFailed;
    fd_ = fd;
    return Created::kCreated;
}

bool AppendFile::append(std::string_view bytes) {
    if (fd_ < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool AppendFile::isOpen() const { return fd_ >= 0; }

void AppendFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

AppendFile::AppendFile(AppendFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

#endif

AppendFile::~AppendFile() { close(); }

}  // namespace base
