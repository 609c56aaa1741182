#include "archive/archive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "archive/extract_source.h"
#include "archive/lzh_reader.h"
#include "archive/names.h"
#include "archive/out_file.h"
#include "archive/times.h"
#include "archive/zip_reader.h"
#include "base/files.h"
#include "base/utf8.h"

namespace fs = std::filesystem;

namespace archive {
namespace {

constexpr std::size_t kMaxReportLines = 20;

fs::path join(const fs::path& base, const std::vector<std::string>& parts, std::size_t count) {
    fs::path p = base;
    for (std::size_t i = 0; i < count; ++i) p /= base::pathFromUtf8(parts[i]);
    return p;
}

// Creates the folders below dest one by one, refusing to pass through a link or a file.
// Returns a failure reason, or nullptr.
const char* makeFolders(const fs::path& dest, const std::vector<std::string>& parts, std::size_t count) {
    fs::path cur = dest;
    for (std::size_t i = 0; i < count; ++i) {
        cur /= base::pathFromUtf8(parts[i]);
        std::error_code ec;
        if (isLink(cur)) return kMsgLinkInPath;
        auto st = fs::symlink_status(cur, ec);
        if (fs::exists(st)) {
            if (!fs::is_directory(st)) return kMsgPathConflict;
            continue;
        }
        if (!fs::create_directory(cur, ec) || ec) return kMsgWriteFailed;
    }
    return nullptr;
}

// Reads the start of the member: an AppleDouble file begins with its magic number.
bool isAppleDouble(Reader& reader) {
    unsigned char head[sizeof kAppleDoubleMagic];
    std::size_t got = 0;
    reader.decode([&](const unsigned char* data, std::size_t n) {
        const std::size_t take = std::min(n, sizeof head - got);
        std::memcpy(head + got, data, take);
        got += take;
        return got < sizeof head;
    });
    return got == sizeof head && std::memcmp(head, kAppleDoubleMagic, sizeof head) == 0;
}

// Makes room for a new file at p: an old file or link goes (a link itself, never its target).
const char* clearTarget(const fs::path& p) {
    std::error_code ec;
    if (isLink(p)) {
        fs::remove(p, ec);
        return ec ? kMsgWriteFailed : nullptr;
    }
    auto st = fs::symlink_status(p, ec);
    if (!fs::exists(st)) return nullptr;
    if (fs::is_directory(st)) return kMsgPathConflict;
    fs::remove(p, ec);
    return ec ? kMsgWriteFailed : nullptr;
}

class Extraction {
public:
    Extraction(Source& src, const fs::path& dest, const ExtractOptions& opt, ExtractReport& r)
        : src_(src), dest_(dest), opt_(opt), limits_(opt.limits), report_(r) {}

    void run(Reader& reader) {
        Member m;
        std::uint64_t count = 0;
        try {
            while (reader.next(m)) {
                if (++count > limits_.maxMembers) {
                    report_.fatal = kMsgTooManyMembers;
                    return;
                }
                if (!member(reader, m)) return;
            }
        } catch (const FormatError& e) {
            report_.fatal = e.kind() == FormatError::Kind::Truncated ? kMsgTruncated : kMsgCorruptArchive;
        }
    }

private:
    void fail(const Member& m, const std::string& reason) {
        std::string name = displayName(m.components);
        report_.failures.push_back({name.empty() ? "?" : name, reason});
    }

    // Returns false when extraction must stop.
    bool member(Reader& reader, const Member& m) {
        if (m.isSymlink) return fail(m, kMsgSymlink), true;
        auto safe = safeComponents(m.components);
        if (!safe) {
            if (!m.isDirectory) fail(m, kMsgUnsafeName);
            return true;
        }
        if (isSystemLeftover(*safe, m.isDirectory)) return true;
        if (m.isDirectory) {
            if (opt_.keepFolders)
                if (const char* why = folder(*safe, safe->size())) fail(m, why);
            return true;
        }
        if (m.encrypted) return fail(m, kMsgEncrypted), true;
        if (!m.methodSupported)
            return fail(m, std::string(kMsgUnsupportedMethod) + "（" + m.method + "）"), true;
        if (tooLarge(m)) return fail(m, kMsgTooLarge), true;
        if (hasAppleDoubleName(*safe) && isAppleDouble(reader)) return true;

        return file(reader, m, opt_.keepFolders ? *safe : std::vector<std::string>{safe->back()});
    }

    // The member's file at `rel` below dest: written whole, or not left at all.  Returns false when
    // extraction must stop.
    bool file(Reader& reader, const Member& m, const std::vector<std::string>& rel) {
        std::string key;
        for (const auto& c : rel) key += base::asciiLower(c) + "/";
        if (written_.count(key)) return fail(m, kMsgDuplicateName), true;
        if (const char* why = folderFor(rel)) return fail(m, why), true;
        const fs::path relPath = join(fs::path(), rel, rel.size());
        const fs::path target = dest_ / relPath;

        // Mostly nothing is there yet: the exclusive creation is the check.  Something in the way (an
        // earlier extraction's file, a link) is taken away first, a link itself and never its target.
        NewFile out;
        if (!out.create(target)) {
            if (const char* why = clearTarget(target)) return fail(m, why), true;
            if (!out.create(target)) return fail(m, kMsgWriteFailed), true;
        }
        bool limitHit = false, writeFailed = false;
        DecodeStatus st = decodeInto(reader, out, limitHit, writeFailed);
        if (st == DecodeStatus::Ok && !writeFailed && m.mtime) out.setModificationTime(*m.mtime);
        if (!out.close()) writeFailed = true;
        if (st == DecodeStatus::Ok && !writeFailed) {
            written_.insert(key);
            report_.files.push_back({relPath, target});
            return true;
        }
        // Nothing half-written stays behind.
        std::error_code ec;
        fs::remove(target, ec);
        return failedFile(m, st, limitHit);
    }

    // The member's data into `out`, within the bounds on what the whole extraction writes.
    DecodeStatus decodeInto(Reader& reader, NewFile& out, bool& limitHit, bool& writeFailed) {
        const std::uint64_t archiveSize = std::max<std::uint64_t>(src_.size(), 1);
        Sink sink = [&](const unsigned char* data, std::size_t n) {
            std::uint64_t after = total_ + n;
            if (after > limits_.maxTotalBytes ||
                (after > limits_.ratioFreeBytes && after / archiveSize >= limits_.maxRatio)) {
                limitHit = true;
                return false;
            }
            if (!out.write(data, n)) {
                writeFailed = true;
                return false;
            }
            total_ = after;
            return true;
        };
        return reader.decode(sink);
    }

    // A file that did not come out: its reason in the report.  Returns false when extraction must stop.
    bool failedFile(const Member& m, DecodeStatus st, bool limitHit) {
        if (limitHit) {
            fail(m, kMsgStopped);
            report_.fatal = kMsgLimitReached;
            return false;
        }
        switch (st) {
            case DecodeStatus::CrcMismatch: fail(m, kMsgCrcError); return true;
            case DecodeStatus::Corrupt: fail(m, kMsgCorruptData); return true;
            case DecodeStatus::Unsupported: fail(m, kMsgUnsupportedMethod); return true;
            case DecodeStatus::Truncated:
                fail(m, kMsgMemberTruncated);
                report_.fatal = kMsgTruncated;
                return false;
            case DecodeStatus::Ok:
            case DecodeStatus::Stopped: break;
        }
        fail(m, kMsgWriteFailed);
        return true;
    }

    // The folder of a file at `rel`.
    const char* folderFor(const std::vector<std::string>& rel) { return folder(rel, rel.size() - 1); }

    // The first `count` parts of `parts` as folders below dest, each made or checked (no link, no
    // file) once per extraction: the members of one folder mostly come together, and asking the file
    // system again for each of them is most of their cost.
    const char* folder(const std::vector<std::string>& parts, std::size_t count) {
        std::string key;
        for (std::size_t i = 0; i < count; ++i) key += parts[i] + "/";
        if (key.empty() || folders_.count(key)) return nullptr;
        if (const char* why = makeFolders(dest_, parts, count)) return why;
        // Its parents were checked on the way.
        for (std::size_t at = key.find('/'); at != std::string::npos; at = key.find('/', at + 1))
            folders_.insert(key.substr(0, at + 1));
        return nullptr;
    }

    // Refused before anything is written: the stored size alone breaks a bound.
    bool tooLarge(const Member& m) const {
        if (m.size > limits_.maxTotalBytes - std::min(total_, limits_.maxTotalBytes)) return true;
        std::uint64_t packed = std::max<std::uint64_t>(m.packedSize, 1);
        return m.size > limits_.ratioFreeBytes && m.size / packed >= limits_.maxRatio;
    }

    Source& src_;
    const fs::path& dest_;
    const ExtractOptions& opt_;
    const Limits& limits_;
    ExtractReport& report_;
    std::uint64_t total_ = 0;
    std::set<std::string> written_;
    std::set<std::string> folders_;  // folders made or checked: "a/b/"
};

}  // namespace

Format detectFormat(Source& src) {
    if (looksLikeZip(src)) return Format::Zip;
    if (looksLikeLzh(src)) return Format::Lzh;
    return Format::Unknown;
}

std::unique_ptr<Reader> openReader(Source& src, Format format) {
    if (format == Format::Zip) return std::make_unique<ZipReader>(src);
    if (format == Format::Lzh) return std::make_unique<LzhReader>(src);
    return nullptr;
}

ExtractReport extractFrom(Source& src, const fs::path& dest, const ExtractOptions& options) {
    ExtractReport r;
    r.format = detectFormat(src);
    if (r.format == Format::Unknown) {
        r.fatal = kMsgUnknownFormat;
        return r;
    }
    std::error_code ec;
    fs::create_directories(dest, ec);
    if (!fs::is_directory(dest, ec)) {
        r.fatal = kMsgCannotCreateDest;
        return r;
    }
    std::unique_ptr<Reader> reader;
    try {
        reader = openReader(src, r.format);
    } catch (const FormatError& e) {
        r.fatal = e.kind() == FormatError::Kind::Truncated ? kMsgTruncated : kMsgCorruptArchive;
        return r;
    }
    Extraction(src, dest, options, r).run(*reader);
    return r;
}

Format detectFormat(const fs::path& archive) {
    FileSource src(archive);
    return src.isOpen() ? detectFormat(src) : Format::Unknown;
}

ExtractReport extractAll(const fs::path& archive, const fs::path& dest, const ExtractOptions& options) {
    FileSource src(archive);
    if (!src.isOpen()) {
        ExtractReport r;
        r.fatal = kMsgCannotOpen;
        return r;
    }
    return extractFrom(src, dest, options);
}

std::string reportText(const ExtractReport& report) {
    std::string text = report.fatal;
    if (report.failures.empty()) return text;
    if (!text.empty()) text += "\n\n";
    text += kMsgFailedHeader;
    std::size_t shown = std::min(report.failures.size(), kMaxReportLines);
    for (std::size_t i = 0; i < shown; ++i)
        text += "\n" + report.failures[i].member + " : " + report.failures[i].reason;
    if (report.failures.size() > shown) {
        char more[64];
        std::snprintf(more, sizeof more, kMsgMoreFailures, static_cast<int>(report.failures.size() - shown));
        text += "\n";
        text += more;
    }
    return text;
}

}  // namespace archive
