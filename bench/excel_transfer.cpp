// The Excel transfer of a scale table of N drawings into xlsim (registered as "Excel.Application"),
// the way Dravex makes it (the whole range at once) against the per-cell way (a cell fetched twice
// per cell, its format and then its value put), in one run, side by side.  Prints
// "excel_range_ms", "excel_cells_ms" and the calls into the server each way made.
//
//   excel_transfer.exe ROWS
#include "scale/export/excel_transfer.h"
#include "desk/fake/scripted_message_box.h"
#include "scale/export/texts.h"
#include "scale/export/win32/com_apartment.h"
#include "scale/export/win32/dispatch_automation.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace scale;

// Counts every call into the server.
class Counted : public AutomationObject {
public:
    Counted(std::unique_ptr<AutomationObject> inner, int& calls) : inner_(std::move(inner)), calls_(calls) {}
    std::unique_ptr<AutomationObject> call(const std::string& m,
                                           const std::vector<AutomationArg>& a) override {
        return wrap(inner_->call(m, a));
    }
    std::unique_ptr<AutomationObject> get(const std::string& m,
                                          const std::vector<AutomationArg>& a) override {
        return wrap(inner_->get(m, a));
    }
    void put(const std::string& m, const AutomationArg& v) override {
        ++calls_;
        inner_->put(m, v);
    }

private:
    std::unique_ptr<AutomationObject> wrap(std::unique_ptr<AutomationObject> o) {
        ++calls_;
        return o ? std::make_unique<Counted>(std::move(o), calls_) : nullptr;
    }
    std::unique_ptr<AutomationObject> inner_;
    int& calls_;
};

class CountedAutomation : public Automation {
public:
    int calls = 0;
    std::unique_ptr<AutomationObject> create(const std::string& progId) override {
        ++calls;
        auto o = inner_.create(progId);
        return o ? std::make_unique<Counted>(std::move(o), calls) : nullptr;
    }

private:
    win32::DispatchAutomation inner_;
};

// The way before: four calls per cell.
void perCell(Automation& automation, const Table& table) {
    auto excel = automation.create(kExcelProgId);
    if (!excel) throw std::runtime_error("no Excel.Application");
    auto application = excel->call("Application", {});
    application->put("Visible", true);
    application->call("WorkBooks", {})->call("Add", {});
    auto sheet = application->call("ActiveSheet", {});
    for (std::size_t r = 0; r < table.size(); ++r)
        for (int c = 0; c < kTableColumns; ++c) {
            const std::vector<AutomationArg> cell{static_cast<int>(r) + 1, columnLetter(c)};
            sheet->get("Cells", cell)->put("NumberFormatLocal", std::string("@"));
            sheet->get("Cells", cell)->put("Value", table[r][static_cast<std::size_t>(c)]);
        }
}

double ms(LARGE_INTEGER a, LARGE_INTEGER b) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000;
    Table table = {{"図面名", "A0", "A1", "A2", "A3", "A4", "DIMSCALE", "LIMMIN", "LIMMAX"}};
    for (int i = 0; i < rows; ++i)
        table.push_back({"図面" + std::to_string(i + 1) + ".dwg", "1/35.32", "1/49.96", "1/70.71", "1/100",
                         "1/141.42", "100.0000", "0,0", "42000,29700"});
    win32::ComApartment com;
    try {
        // A first creation starts the server (about a second under Wine); neither way pays for it.
        {
            CountedAutomation warm;
            if (!warm.create(kExcelProgId)) throw std::runtime_error("no Excel.Application");
        }
        LARGE_INTEGER t0, t1, t2;
        CountedAutomation range, cells;
        desk::ScriptedMessageBoxUi boxes{true};
        QueryPerformanceCounter(&t0);
        transferToExcel(range, boxes, desk::kNullWindow, table);
        QueryPerformanceCounter(&t1);
        perCell(cells, table);
        QueryPerformanceCounter(&t2);
        std::printf(
            "excel_rows %d\nexcel_range_ms %.1f\nexcel_cells_ms %.1f\nexcel_range_calls %d\n"
            "excel_cells_calls %d\n",
            rows, ms(t0, t1), ms(t1, t2), range.calls, cells.calls);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "excel_transfer: %s\n", e.what());
        return 1;
    }
    return 0;
}
