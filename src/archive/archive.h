// Extraction of LZH and ZIP archives into a folder, safely: nothing is written outside the
// destination, links are neither created nor followed, and bombs are stopped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace archive {

// Texts shown to the user.  Member failure reasons go after the member's name.
inline constexpr const char* kMsgCannotOpen = "書庫ファイルを開けません。";
inline constexpr const char* kMsgUnknownFormat = "LZH 形式でも ZIP 形式でもないため、展開できません。";
inline constexpr const char* kMsgTruncated = "書庫ファイルが途中で切れています。";
inline constexpr const char* kMsgCorruptArchive = "書庫ファイルが壊れているため、展開を続けられません。";
inline constexpr const char* kMsgCannotCreateDest = "展開先のフォルダを作成できません。";
inline constexpr const char* kMsgTooManyMembers = "ファイルの数が上限を超えたため、展開を中止しました。";
inline constexpr const char* kMsgLimitReached = "展開後のサイズが上限を超えたため、展開を中止しました。";
inline constexpr const char* kMsgUnsupportedMethod = "対応していない圧縮形式です";
inline constexpr const char* kMsgEncrypted = "パスワードで暗号化されているため展開できません";
inline constexpr const char* kMsgCrcError = "CRC が一致しません（データが壊れています）";
inline constexpr const char* kMsgCorruptData = "圧縮データが壊れています";
inline constexpr const char* kMsgMemberTruncated = "書庫ファイルが途中で切れているため展開できません";
inline constexpr const char* kMsgSymlink = "シンボリックリンクは作成しません";
inline constexpr const char* kMsgUnsafeName = "使えない名前のため展開しません";
inline constexpr const char* kMsgLinkInPath = "展開先にリンクまたはジャンクションがあるため展開しません";
inline constexpr const char* kMsgPathConflict = "同じ名前のフォルダまたはファイルがあるため展開できません";
inline constexpr const char* kMsgDuplicateName = "同じ名前のファイルが先に展開されているため展開しません";
inline constexpr const char* kMsgTooLarge = "展開後のサイズが大きすぎるため展開しません";
inline constexpr const char* kMsgWriteFailed = "ファイルを書き込めません";
inline constexpr const char* kMsgStopped = "展開を中止しました";
inline constexpr const char* kMsgFailedHeader = "次のファイルは展開できませんでした。";
inline constexpr const char* kMsgMoreFailures = "ほか %d 件";

enum class Format { Unknown, Lzh, Zip };

struct Limits {
    std::uint64_t maxTotalBytes = 4ULL << 30;    // everything written from one archive
    std::uint64_t maxMembers = 100000;           // entries of one archive, folders included
    std::uint64_t maxRatio = 1000;               // bytes written per byte of archive
    std::uint64_t ratioFreeBytes = 64ULL << 20;  // the ratio is not checked below this
};

struct ExtractOptions {
    bool keepFolders = false;  // the archiver switch x: 1 keeps the stored folder paths
    Limits limits;
};

struct ExtractedFile {
    std::filesystem::path relative;  // below the destination
    std::filesystem::path absolute;  // destination / relative
};

struct MemberFailure {
    std::string member;  // the stored name in UTF-8, folders joined with "\"
    std::string reason;  // one of the kMsg reasons above
};

struct ExtractReport {
    Format format = Format::Unknown;
    std::vector<ExtractedFile> files;
    std::vector<MemberFailure> failures;
    std::string fatal;  // why extraction stopped early (or could not start); empty when it ran through
    bool complete() const { return fatal.empty() && failures.empty(); }
};

// The format by content (LZH header or ZIP signature), whatever the extension says.
Format detectFormat(const std::filesystem::path& archive);

// Extracts every member of `archive` into `dest` (created when missing).  Never throws for
// archive contents; a fault of one member is reported and the others are still extracted.
ExtractReport extractAll(const std::filesystem::path& archive, const std::filesystem::path& dest,
                         const ExtractOptions& options = {});

// The report as one message for the user (fatal text, then the failed members); empty when
// there is nothing to say.
std::string reportText(const ExtractReport& report);

}  // namespace archive
