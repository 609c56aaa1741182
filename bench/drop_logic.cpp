// The drop's logic alone (the folder walk and the drawing tree, no tree view): a drop of each folder
// given, timed.  Built natively and for Windows (run under Wine), to tell the logic's and the file
// system's share of a drop from the tree view's.
//   drop-logic FOLDER...
#include "base/files.h"
#include "desk/fake/scripted_message_box.h"
#include "mainwin/drawing_list.h"

#include <chrono>
#include <cstdio>

namespace {

struct NoShell : mainwin::ShellPort {
    std::string ResolveShortcut(const std::string&) override { return {}; }
    int AddFileIcon(const std::string&) override { return 1; }
};

struct NoArchives : mainwin::ArchiveExtractor {
    std::optional<std::string> ExtractArchive(const std::string&, const store::MainControls&) override {
        return std::nullopt;
    }
    std::string MapExtractedPath(const std::string& path) override { return path; }
};

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        desk::ScriptedMessageBoxUi boxes;
        NoShell shell;
        NoArchives archives;
        mainwin::DrawingList list(boxes, shell, archives);
        store::MainControls controls;
        controls.getChildFolder = true;
        auto t0 = std::chrono::steady_clock::now();
        int count = list.DropFiles({base::pathToUtf8(std::filesystem::absolute(argv[i]))}, controls);
        auto t1 = std::chrono::steady_clock::now();
        std::printf("drop_logic %s %d %.1f\n", argv[i], count,
                    std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return 0;
}
