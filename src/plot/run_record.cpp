#include "plot/run_record.h"

#include <algorithm>
#include <compare>
#include <cstdio>
#include <iterator>
#include <system_error>

#include "base/cp932.h"
#include "base/error.h"
#include "base/table_cells.h"
#include "base/utf8.h"
#include "plot/texts.h"

namespace fs = std::filesystem;

namespace plot {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::size_t kColumns = std::size(kRecordHeader);
enum Column { kTime, kName, kFolder, kLayout, kButton, kDevice, kPaper, kScale, kResult, kReason, kSheet };

// --- cells ----------------------------------------------------------------------------------------

// The apostrophe that keeps a formula a text is taken off again on reading; one more in front of a
// cell that begins with an apostrophe keeps that one.
std::string recordCell(const std::string& cell) {
    return !cell.empty() && cell.front() == '\'' ? "'" + cell : cell;
}
std::string cellRead(std::string cell) {
    if (!cell.empty() && cell.front() == '\'') cell.erase(0, 1);
    return cell;
}

// One line of the file.
std::string lineBytes(const std::vector<std::string>& row) {
    std::vector<std::string> cells;
    for (const std::string& cell : row) cells.push_back(recordCell(cell));
    return base::separatedRow(cells, ',') + "\r\n";
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// File name and folder of a full path.  The root keeps its separator ("C:\", "/"), so that the two
// join to the path again.
std::pair<std::string, std::string> nameAndFolder(const std::string& path) {
    const std::size_t at = path.find_last_of("\\/");
    if (at == std::string::npos) return {path, ""};
    std::string folder = path.substr(0, at);
    if (folder.empty() || folder.back() == ':' || std::all_of(folder.begin(), folder.end(), isSeparator))
        folder = path.substr(0, at + 1);
    return {path.substr(at + 1), folder};
}

std::string joinedPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (isSeparator(folder.back())) return folder + name;
    const char separator =
        folder.find('\\') == std::string::npos && folder.find('/') != std::string::npos ? '/' : '\\';
    return folder + separator + name;
}

std::string sheetText(int sheet, int sheets) {
    if (sheet <= 0 || sheets <= 0) return "";
    return std::to_string(sheet) + "/" + std::to_string(sheets);
}

// Digits only, as the record writes its numbers.
std::optional<int> digits(std::string_view text) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

// "k/n" -> {k, n}; {0, 0} when the cell says nothing.
std::pair<int, int> sheetPlace(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return {0, 0};
    const auto sheet = digits(text.substr(0, slash));
    const auto sheets = digits(text.substr(slash + 1));
    if (!sheet || !sheets) return {0, 0};
    return {*sheet, *sheets};
}

std::optional<base::LocalTime> parseTime(const std::string& text) {
    base::LocalTime t;
    // A spreadsheet that saved the record again may have left the seconds out.
    const int got = std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour,
                                &t.minute, &t.second);
    if (got < 5) return std::nullopt;
    return t;
}

std::optional<SheetOutcome> outcomeOf(std::string_view text) {
    for (SheetOutcome o : {SheetOutcome::kPlotted, SheetOutcome::kMissed, SheetOutcome::kNoted})
        if (outcomeText(o) == text) return o;
    return std::nullopt;
}

std::optional<RunEnd> runEndOf(std::string_view text) {
    for (RunEnd e : {RunEnd::kFinished, RunEnd::kStopped, RunEnd::kAcadEnded, RunEnd::kAcadHung,
                     RunEnd::kError, RunEnd::kBroken})
        if (runEndText(e) == text) return e;
    return std::nullopt;
}

// --- names of the files -----------------------------------------------------------------------------

// "20261217-203015" and the number after it (1 without one); none for any other name.
struct RecordName {
    std::string stamp;
    int number = 1;

    auto operator<=>(const RecordName&) const = default;
};

std::optional<RecordName> recordName(const fs::path& file) {
    const std::string name = base::asciiLower(base::pathToUtf8(file.filename()));
    if (!base::endsWith(name, kRecordExtension)) return std::nullopt;
    const std::string stem = name.substr(0, name.size() - std::string_view(kRecordExtension).size());
    if (stem.size() < 15 || stem[8] != '-' || !digits(stem.substr(0, 8)) || !digits(stem.substr(9, 6)))
        return std::nullopt;
    RecordName out{stem.substr(0, 15)};
    if (stem.size() == 15) return out;
    const auto number = stem[15] == '-' ? digits(stem.substr(16)) : std::nullopt;
    if (!number || *number < 2 || stem.substr(16) != std::to_string(*number)) return std::nullopt;
    out.number = *number;
    return out;
}

std::string fileName(const base::LocalTime& t, int number) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return std::string(stamp) + (number > 1 ? "-" + std::to_string(number) : "") + kRecordExtension;
}

// The records in the folder, oldest first.
std::vector<std::pair<RecordName, fs::path>> recordsIn(const fs::path& folder) {
    std::vector<std::pair<RecordName, fs::path>> out;
    for (const base::FolderEntry& e : base::listFolder(folder))
        if (auto name = recordName(e.path); name && !e.folder) out.emplace_back(std::move(*name), e.path);
    std::sort(out.begin(), out.end());
    return out;
}

// --- what the lines say -----------------------------------------------------------------------------

// The drawings of the list and what their lines say, in the order the run went through them.
class Tally {
public:
    void plan(std::string path) { drawings_.push_back({std::move(path)}); }

    void sheet(const std::string& path, SheetOutcome outcome, std::pair<int, int> place) {
        // The run goes through its list in order: the sheet belongs to the drawing in hand or a later one
        // (a drawing may stand in the list twice).
        auto it = std::find_if(drawings_.begin() + static_cast<std::ptrdiff_t>(cursor_), drawings_.end(),
                               [&](const Drawing& d) { return d.path == path; });
        if (it == drawings_.end()) it = drawings_.insert(it, Drawing{path});
        cursor_ = static_cast<std::size_t>(it - drawings_.begin());
        it->reached = true;
        it->missed = it->missed || outcome == SheetOutcome::kMissed;
        it->moreToCome = place.first < place.second;
        if (outcome == SheetOutcome::kMissed) ++counts_.sheetsMissed;
        if (outcome != SheetOutcome::kMissed) ++counts_.sheetsPlotted;
        if (outcome == SheetOutcome::kNoted) ++counts_.sheetsNoted;
    }

    std::vector<RecordedDrawing> drawings(bool ended) const {
        std::vector<RecordedDrawing> out;
        const auto last =
            std::find_if(drawings_.rbegin(), drawings_.rend(), [](const Drawing& d) { return d.reached; });
        const std::size_t lastIndex =
            last == drawings_.rend() ? 0 : drawings_.size() - 1 - (last - drawings_.rbegin());
        const bool any = last != drawings_.rend();
        // A broken run broke on the last drawing it wrote a line for when more sheets were to come, or on
        // the drawing after it.
        std::size_t inHand = drawings_.size();
        if (!ended) inHand = !any ? 0 : drawings_[lastIndex].moreToCome ? lastIndex : lastIndex + 1;
        for (std::size_t i = 0; i < drawings_.size(); ++i) {
            const Drawing& d = drawings_[i];
            DrawingState state = DrawingState::kNotReached;
            if (i == inHand) state = DrawingState::kInHand;
            else if (d.reached)
                state = d.missed || d.moreToCome ? DrawingState::kMissed : DrawingState::kPlotted;
            out.push_back({d.path, state});
        }
        return out;
    }

    RunCounts counts() const {
        RunCounts c = counts_;
        c.drawings = static_cast<int>(drawings_.size());
        for (const RecordedDrawing& d : drawings(true))
            c.drawingsPlotted += d.state == DrawingState::kPlotted;
        return c;
    }

private:
    struct Drawing {
        std::string path;
        bool reached = false;
        bool missed = false;
        bool moreToCome = false;  // its last line said more sheets were to come
    };
    std::vector<Drawing> drawings_;
    std::size_t cursor_ = 0;
    RunCounts counts_;
};

// The lines below the header, their cells as they were before writing.
struct ReadLines {
    Tally tally;
    std::optional<base::LocalTime> start;
    std::string button;
    std::optional<RunEnd> end;
    std::optional<RunCounts> counts;
};

ReadLines readLines(const std::vector<std::vector<std::string>>& rows) {
    ReadLines out;
    for (const auto& row : rows) {
        if (row.size() <= kResult) continue;
        if (!out.start) out.start = parseTime(row[kTime]);
        if (out.button.empty()) out.button = row[kButton];
        const std::string& result = row[kResult];
        const std::string path = joinedPath(row[kFolder], row[kName]);
        if (result == kRecordPlanned) {
            out.tally.plan(path);
        } else if (auto outcome = outcomeOf(result)) {
            out.tally.sheet(path, *outcome, sheetPlace(row.size() > kSheet ? row[kSheet] : ""));
        } else if (auto end = runEndOf(result)) {
            out.end = end;
            if (row.size() > kReason) out.counts = parseCountsText(row[kReason]);
            break;
        }
    }
    return out;
}

}  // namespace

fs::path recordFolder(const fs::path& settingsFile) { return settingsFile.parent_path() / kRecordFolderName; }

std::string recordTimeText(const base::LocalTime& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

std::string_view outcomeText(SheetOutcome outcome) {
    switch (outcome) {
        case SheetOutcome::kPlotted: return kRecordPlotted;
        case SheetOutcome::kMissed: return kRecordMissed;
        case SheetOutcome::kNoted: return kRecordNoted;
    }
    return kRecordMissed;
}

std::string_view runEndText(RunEnd end) {
    switch (end) {
        case RunEnd::kFinished: return kRecordFinished;
        case RunEnd::kStopped: return kRecordStopped;
        case RunEnd::kAcadEnded: return kRecordAcadEnded;
        case RunEnd::kAcadHung: return kRecordAcadHung;
        case RunEnd::kError: return kRecordError;
        case RunEnd::kBroken: return kRecordBroken;
    }
    return kRecordError;
}

std::string countsText(const RunCounts& c) {
    return std::to_string(c.drawings) + kCountsDrawings + std::to_string(c.drawingsPlotted) +
           kCountsDrawingsPlotted + std::to_string(c.sheetsPlotted) + kCountsSheetsPlotted +
           std::to_string(c.sheetsNoted) + kCountsSheetsNoted + std::to_string(c.sheetsMissed) +
           kCountsSheetsMissed;
}

std::optional<RunCounts> parseCountsText(std::string_view text) {
    RunCounts c;
    const std::pair<int*, const char*> parts[] = {{&c.drawings, kCountsDrawings},
                                                  {&c.drawingsPlotted, kCountsDrawingsPlotted},
                                                  {&c.sheetsPlotted, kCountsSheetsPlotted},
                                                  {&c.sheetsNoted, kCountsSheetsNoted},
                                                  {&c.sheetsMissed, kCountsSheetsMissed}};
    for (const auto& [value, after] : parts) {
        const std::size_t at = text.find(after);
        if (at == std::string_view::npos) return std::nullopt;
        const auto number = digits(text.substr(0, at));
        if (!number) return std::nullopt;
        *value = *number;
        text.remove_prefix(at + std::string_view(after).size());
    }
    if (!text.empty()) return std::nullopt;
    return c;
}

// --- writing ------------------------------------------------------------------------------------------

RunRecord::RunRecord(const fs::path& folder, std::string button, const std::vector<std::string>& drawings,
                     Clock clock)
    : button_(std::move(button)), clock_(std::move(clock)) {
    try {
        const base::LocalTime now = clock_();
        file_ = folder / fileName(now, 1);
        start(folder, now, drawings);
    } catch (...) {
        fail();
    }
}

RunRecord::~RunRecord() { runEnded(RunEnd::kError); }

void RunRecord::start(const fs::path& folder, const base::LocalTime& now,
                      const std::vector<std::string>& drawings) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (int number = 1; !out_.isOpen(); ++number) {
        file_ = folder / fileName(now, number);
        const auto created = number > 999 ? base::AppendFile::Created::kFailed : out_.create(file_);
        if (created == base::AppendFile::Created::kFailed) return fail();
    }
    const std::string time = recordTimeText(now);
    std::string bytes = std::string(kBom) +
                        base::separatedRow({std::begin(kRecordHeader), std::end(kRecordHeader)}, ',') +
                        "\r\n";
    std::vector<std::vector<std::string>> rows;
    for (const std::string& drawing : drawings) {
        auto [name, drawingFolder] = nameAndFolder(drawing);
        rows.push_back({time, name, drawingFolder, "", button_, "", "", "", kRecordPlanned, "", ""});
        bytes += lineBytes(rows.back());
    }
    // The header and the list in one write: a record holds its whole list or nothing.
    if (!out_.append(bytes)) {
        fail();
        fs::remove(file_, ec);
        return;
    }
    written_ = std::move(rows);

    // Only now: a record that could not be made deletes nothing.
    auto records = recordsIn(folder);
    const auto self = recordName(file_);
    std::size_t excess = records.size() > kRecordsKept ? records.size() - kRecordsKept : 0;
    for (const auto& [name, path] : records) {
        if (excess == 0) break;
        if (name == self) continue;
        fs::remove(path, ec);
        --excess;
    }
}

bool RunRecord::writeRow(std::vector<std::string> row) {
    if (!out_.append(lineBytes(row))) {
        fail();
        return false;
    }
    written_.push_back(std::move(row));
    return true;
}

void RunRecord::fail() {
    out_.close();
    if (!error_) error_ = kRecordCannotWriteStart + base::cannotWriteMessage(file_);
}

void RunRecord::sheetEnded(const SheetLine& line) noexcept {
    if (ended_ || !out_.isOpen()) return;
    try {
        auto [name, folder] = nameAndFolder(line.drawing);
        std::vector<std::string> row = {recordTimeText(clock_()),
                                        name,
                                        folder,
                                        line.layout,
                                        button_,
                                        line.device,
                                        line.paper,
                                        line.scale,
                                        std::string(outcomeText(line.outcome)),
                                        line.reason,
                                        sheetText(line.sheet, line.sheets)};
        writeRow(std::move(row));
    } catch (...) {
        fail();
    }
}

void RunRecord::runEnded(RunEnd end) noexcept {
    if (ended_) return;
    ended_ = true;
    if (!out_.isOpen()) return;
    try {
        const RunCounts counts = readLines(written_).tally.counts();
        std::vector<std::string> row = {
            recordTimeText(clock_()), "", "", "", button_, "", "", "", std::string(runEndText(end)),
            countsText(counts),       ""};
        if (writeRow(row)) out_.close();
    } catch (...) {
        fail();
    }
}

// --- reading --------------------------------------------------------------------------------------------

int RecordedRun::drawingsPlotted() const {
    return static_cast<int>(std::count_if(drawings.begin(), drawings.end(), [](const RecordedDrawing& d) {
        return d.state == DrawingState::kPlotted;
    }));
}

std::vector<std::string> RecordedRun::notReached() const {
    std::vector<std::string> out;
    for (const RecordedDrawing& d : drawings)
        if (d.state == DrawingState::kInHand || d.state == DrawingState::kNotReached) out.push_back(d.path);
    return out;
}

std::optional<RecordedRun> readRecord(const fs::path& file) {
    const auto bytes = base::readFileBytes(file);
    if (!bytes) return std::nullopt;
    std::string text;
    if (bytes->starts_with(kBom)) text = bytes->substr(kBom.size());
    else if (base::isValidUtf8(*bytes)) text = *bytes;
    else text = base::fromCp932(*bytes);

    base::CsvText csv = base::parseCsv(text);
    if (!csv.ended) csv.rows.pop_back();
    if (csv.rows.empty()) return std::nullopt;
    const auto& header = csv.rows.front();
    if (header.size() <= kResult || header[kTime] != kRecordHeader[kTime] ||
        header[kResult] != kRecordHeader[kResult])
        return std::nullopt;
    std::vector<std::vector<std::string>> rows;
    for (auto it = csv.rows.begin() + 1; it != csv.rows.end(); ++it) {
        std::vector<std::string> row;
        for (std::string& cell : *it) row.push_back(cellRead(std::move(cell)));
        rows.push_back(std::move(row));
    }

    ReadLines lines = readLines(rows);
    RecordedRun run;
    if (lines.start) {
        run.start = *lines.start;
    } else if (auto name = recordName(file)) {
        const std::string& s = name->stamp;
        auto part = [&](std::size_t at, std::size_t n) { return digits(s.substr(at, n)).value_or(0); };
        run.start = {part(0, 4), part(4, 2), part(6, 2), part(9, 2), part(11, 2), part(13, 2)};
    }
    run.button = lines.button;
    run.drawings = lines.tally.drawings(lines.end.has_value());
    run.end = lines.end;
    run.counts = lines.counts;
    return run;
}

void endBrokenRecord(const fs::path& file, Clock clock) {
    const std::optional<std::string> bytes = base::readFileBytes(file);
    if (!bytes || !bytes->starts_with(kBom)) return;
    base::CsvText csv = base::parseCsv(std::string_view(*bytes).substr(kBom.size()));
    // A line cut short by the end of the program goes: it was never whole.
    if (!csv.ended && !csv.rows.empty()) csv.rows.pop_back();
    if (csv.rows.empty()) return;
    std::vector<std::vector<std::string>> rows;
    for (auto it = csv.rows.begin() + 1; it != csv.rows.end(); ++it) {
        std::vector<std::string> row;
        for (std::string& cell : *it) row.push_back(cellRead(std::move(cell)));
        rows.push_back(std::move(row));
    }
    const ReadLines lines = readLines(rows);
    if (lines.end) return;
    std::string out = std::string(kBom) + base::separatedRow(csv.rows.front(), ',') + "\r\n";
    for (const auto& row : rows) out += lineBytes(row);
    out += lineBytes({recordTimeText(clock()), "", "", "", lines.button, "", "", "", kRecordBroken,
                      countsText(lines.tally.counts()), ""});
    try {
        base::writeFileAtomically(file, out);
    } catch (const base::Error&) {
        throw base::Error(kRecordCannotWriteStart + base::cannotWriteMessage(file));
    }
}

std::optional<fs::path> newestRecord(const fs::path& folder) {
    auto records = recordsIn(folder);
    if (records.empty()) return std::nullopt;
    return records.back().second;
}

}  // namespace plot
