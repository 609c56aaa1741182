#include "mainwin/result_window.h"

#include "base/error.h"
#include "base/files.h"
#include "mainwin/texts.h"

#include <system_error>

namespace mainwin {

namespace {

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string drawingCountText(const plot::RunResult& r) {
    return std::to_string(r.drawings) + kCountOf + std::to_string(r.drawingsPlotted) + kCountPlotted;
}

std::string sheetCountText(const plot::RunResult& r) {
    std::string text =
        std::to_string(r.sheets()) + kSheetCountOf + std::to_string(r.sheetsPlotted) + kSheetCountPlotted;
    if (!r.noted.empty()) text += kNotedCountStart + std::to_string(r.noted.size()) + kNotedCountEnd;
    return text;
}

scale::Table resultTable(const plot::RunResult& r) {
    scale::Table table;
    table.emplace_back(std::begin(kResultHeaders), std::end(kResultHeaders));
    for (const plot::MissedSheet& m : r.missed)
        table.push_back({fileNameOf(m.drawing), m.layout, m.reason, folderOf(m.drawing)});
    // Plotted, with what the run decided for them, after those that did not come out.
    for (const plot::NotedSheet& n : r.noted)
        table.push_back({fileNameOf(n.drawing), n.layout, kNotedStart + n.note, folderOf(n.drawing)});
    return table;
}

void openRunRecord(desk::Desktop& desk, desk::Hwnd owner, const std::filesystem::path& record) {
    std::error_code ec;
    const std::string name = base::pathToUtf8(record);
    if (record.empty() || !std::filesystem::is_regular_file(record, ec))
        throw base::Error(kRecordMissingStart + name);
    if (!desk.shellOpen(owner, name, kShellVerbOpen))
        throw base::Error(kRecordCannotOpenStart + name + kRecordCannotOpenEnd);
}

}  // namespace mainwin
