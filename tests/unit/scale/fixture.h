// A Dravex program folder (with a blank in its path) holding the shipped main settings, acadsim
// running in its own folder inside a FakeDesktop, scripted message boxes, and the two scale workers
// attached to that acadsim.  The table window is a recording fake that can also run the scale check
// window's logic on a fake view.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "acad/fake/fake_run_progress.h"
#include "acadsim/fake/fake_acad.h"
#include "base/files.h"
#include "base/profile.h"
#include "desk/fake/fake_desktop.h"
#include "desk/fake/scripted_message_box.h"
#include "scale/scale_check.h"
#include "scale/scale_form.h"
#include "scale/scale_set.h"

namespace scale::test {

namespace fs = std::filesystem;

// The scale check window's controls, held in memory.
class FakeScaleFormView : public ScaleFormView {
public:
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> attention;
    std::string fileName;
    bool panelEnabled = true;
    bool busy = false;
    std::vector<std::string> paperNames;
    LimitsInputs inputs;
    base::WindowBounds windowBounds{10, 20, 592, 403};
    std::vector<bool> visibility;  // every change
    int closes = 0;
    desk::Hwnd window = 0x5CA1E;

    void setRows(const std::vector<std::vector<std::string>>& r, const std::vector<bool>& a) override {
        rows = r;
        attention = a;
    }
    void setRow(int index, const std::vector<std::string>& cells, bool a) override {
        rows.at(static_cast<std::size_t>(index)) = cells;
        attention.at(static_cast<std::size_t>(index)) = a;
    }
    void setFileName(const std::string& name) override { fileName = name; }
    void setPanelEnabled(bool enabled) override { panelEnabled = enabled; }
    void setBusy(bool b) override { busy = b; }
    void setPaperSizes(const std::vector<std::string>& names, int selected) override {
        paperNames = names;
        inputs.paperIndex = selected;
    }
    LimitsInputs readInputs() override { return inputs; }
    void showInputs(const LimitsInputs& in) override { inputs = in; }
    base::WindowBounds bounds() override { return windowBounds; }
    void setBounds(const base::WindowBounds& b) override { windowBounds = b; }
    void setVisible(bool visible) override { visibility.push_back(visible); }
    desk::Hwnd handle() override { return window; }
    void close() override { ++closes; }
};

// Records what the run handed over and, when told, works the window's logic while it "shows".
class RecordingTableUi : public ScaleTableUi {
public:
    int shows = 0;
    ScaleArr results;
    std::vector<std::vector<std::string>> cells;
    DialogValues values;
    bool attentionAfter = false;  // the first row is fuchsia when the window closes
    std::function<void(ScaleForm&, FakeScaleFormView&)> script;

    void ShowScaleTable(ScaleTableRequest& request) override {
        ++shows;
        values = request.values;
        FakeScaleFormView view;
        ScaleForm form(request, *desk, *boxes, view, &positions);
        form.SetScaleData();
        form.FormShow();
        if (script) script(form, view);
        results = request.results;
        cells = form.tableCells();
        attentionAfter = !view.attention.empty() && view.attention[0];
    }
    desk::Desktop* desk = nullptr;
    desk::MessageBoxUi* boxes = nullptr;
    // The window's place over the run, as the scale check window keeps it.
    base::WindowPositions positions;
};

// A drawing with these limits (DXF text): model space current, or a layout when `layout`.
inline std::string limitsDrawing(double x0, double y0, double x1, double y1) {
    auto n = [](double v) {
        std::string s = std::to_string(v);
        return s;
    };
    return "0\nSECTION\n2\nHEADER\n9\n$LIMMIN\n10\n" + n(x0) + "\n20\n" + n(y0) + "\n9\n$LIMMAX\n10\n" +
           n(x1) + "\n20\n" + n(y1) + "\n9\n$DIMSCALE\n40\n50\n0\nENDSEC\n0\nEOF\n";
}

class ScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("dv scale " + std::string(info->test_suite_name()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "dwg");
        fs::create_directories(dir / "acad");
        fs::copy_file(fs::path(DV_DIST) / "dravex20.ini", dir / "dravex20.ini");
        fs::copy_file(fs::path(DV_ACADSIM_TEMPLATE), dir / "acad" / "Drawing1.dwg");
        for (const auto& entry : fs::directory_iterator(fs::path(DV_SAMPLE_DRAWINGS)))
            if (entry.path().extension() != ".py")
                fs::copy_file(entry.path(), dir / "dwg" / entry.path().filename());
        desk.setProgramFolder(dir);
        table.desk = &desk;
        table.boxes = &boxes;
        table.shows = 0;
        table.script = nullptr;
        boxes.clear();
    }
    void TearDown() override {
        check.reset();
        limits.reset();
        acad.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // acadsim running, and both workers attached to it.
    void start(acadsim::Settings settings = {}) {
        acad = std::make_unique<acadsim::FakeAcad>(desk, dir / "acad", std::move(settings));
        limits = std::make_unique<ScaleSet>(desk, boxes, dir / "dravex20.ini", "ScaleSet");
        check = std::make_unique<ScaleCheck>(desk, boxes, dir / "dravex20.ini", "ScaleCheckFleld", &table,
                                             limits.get());
        check->SetAcadWindows(
            {acad->mainWindow(), acad->commandLine(), acad->historyBox(), acad->textWindow()});
    }

    std::string drawing(const std::string& name, double x0, double y0, double x1, double y1) {
        fs::path p = dir / "dwg" / base::pathFromUtf8(name);
        base::writeFileAtomically(p, limitsDrawing(x0, y0, x1, y1));
        return base::pathToUtf8(p);
    }
    std::string sample(const std::string& name) const {
        return base::pathToUtf8(dir / "dwg" / base::pathFromUtf8(name));
    }

    void run(const std::vector<std::string>& drawings, acad::RunProgressFactory* progress = nullptr) {
        check->CheckDrawings(drawings, {0, 1, 1, 1}, progress);
    }

    // acadsim's input journal, one entry per command string ("\n" as \n, ESC as \e).
    std::vector<std::string> inputs() const {
        std::vector<std::string> lines;
        std::string bytes = base::readFileBytes(acad->engine().journal().inputPath()).value_or("");
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t end = bytes.find('\n', start);
            if (end == std::string::npos) end = bytes.size();
            lines.push_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> out;
        for (const auto& b : boxes.shown()) out.push_back(b.text);
        return out;
    }
    void expectDialogsBack() const {
        EXPECT_EQ(acad->engine().variable("FILEDIA"), "1");
        EXPECT_EQ(acad->engine().variable("CMDDIA"), "1");
        EXPECT_EQ(acad->engine().variable("PROXYNOTICE"), "1");
    }

    desk::FakeDesktop desk;
    desk::ScriptedMessageBoxUi boxes;
    RecordingTableUi table;
    fs::path dir;
    std::unique_ptr<acadsim::FakeAcad> acad;
    std::unique_ptr<ScaleSet> limits;
    std::unique_ptr<ScaleCheck> check;
};

}  // namespace scale::test
