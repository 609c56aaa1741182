// A program folder in a temporary directory with the sample drawings, and an engine on a virtual
// clock that tests type into.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "acadsim/engine/engine.h"
#include "base/cp932.h"

namespace acadsim::test {

inline std::filesystem::path samplesDir() { return std::filesystem::path(ACADSIM_SAMPLES); }
inline std::filesystem::path templateDrawing() { return std::filesystem::path(ACADSIM_TEMPLATE); }
inline std::filesystem::path u8path(const std::string& s) { return pathFromUtf8(s); }

inline std::string readText(const std::filesystem::path& p) { return readFileBytes(p).value_or(""); }

// A text as it stands inside a JSON string.
inline std::string escapeJson(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

inline std::vector<std::string> readLines(const std::filesystem::path& p) {
    std::vector<std::string> lines;
    for (const std::string& l : split(readText(p), '\n'))
        if (!l.empty()) lines.push_back(l);
    return lines;
}

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("acadsim-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "dwg");
        std::filesystem::copy_file(templateDrawing(), dir / "Drawing1.dwg");
        for (const auto& entry : std::filesystem::directory_iterator(samplesDir()))
            if (entry.path().extension() != ".py") std::filesystem::copy_file(entry.path(), dir / "dwg" / entry.path().filename());
    }
    void TearDown() override {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    Engine& start(Settings s = Settings()) {
        engine = std::make_unique<Engine>(std::move(s), dir, now);
        return *engine;
    }
    Engine& start2000() {
        Settings s;
        s.generation = Generation::Acad2000;
        return start(std::move(s));
    }
    // Types UTF-8 text as one WM_COPYDATA (converted to CP932 as Dravex sends it).
    void type(const std::string& utf8) { engine->input(base::toCp932(utf8), now); }
    void advance(std::int64_t ms) {
        now += ms;
        engine->tick(now);
    }
    std::string sample(const std::string& name) const { return pathToUtf8(dir / "dwg" / u8path(name)); }
    void open(const std::string& name) {
        type("FILEDIA\n0\nfileopen\n" + sample(name) + "\n");
    }
    std::vector<std::string> lastLines(std::size_t n) const {
        const auto& h = engine->history();
        std::size_t first = h.size() > n ? h.size() - n : 0;
        return std::vector<std::string>(h.begin() + static_cast<std::ptrdiff_t>(first), h.end());
    }
    const Dialog* dialog(DialogKind kind) const {
        for (const Dialog& d : engine->dialogs())
            if (d.kind == kind) return &d;
        return nullptr;
    }

    std::filesystem::path dir;
    std::int64_t now = 1000;
    std::unique_ptr<Engine> engine;
};

}  // namespace acadsim::test
