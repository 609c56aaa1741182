#include "settings/paper_definitions.h"

#include "base/lines.h"
#include "settings/setting_window.h"
#include "settings/texts.h"
#include "store/paperfile.h"

namespace settings {

PageSizeFormLogic::PageSizeFormLogic(PageSizeView& view, std::filesystem::path settingsFile)
    : view_(view),
      plotIni_(store::paperFilePath(settingsFile.parent_path())),
      position_(settingsFile, kPageSizeWindowSection) {}

void PageSizeFormLogic::FormShow() {
    view_.setBounds(position_.onShow(kPageSizeDesignedBounds));
    const base::ProfileDocument doc = base::ProfileFile(plotIni_).load();
    view_.setMemoText(memoText(store::readPaperLines(doc, store::kPaperSizeSection)));
}

void PageSizeFormLogic::OKBitBtnClick() {
    // Checked here: a bad size would otherwise first show at plot time, as a number error.
    std::vector<std::string> lines = base::splitLines(view_.memoText());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::optional<std::string> line = store::paperDefinitionLine(lines[n]);
        if (!line) {
            view_.message(std::to_string(n + 1) + kBadDefinitionLine + lines[n] + kBadDefinitionEnd);
            return;
        }
        // A size of 0 or below gives no paper: no scale, no limits.
        if (!store::paperDefinitionHasArea(*line)) {
            view_.message(std::to_string(n + 1) + kBadDefinitionLine + lines[n] + kNoAreaDefinitionEnd);
            return;
        }
        lines[n] = std::move(*line);
    }
    store::writePaperDefinitions(base::ProfileFile(plotIni_), lines);
    view_.close();
}

void PageSizeFormLogic::CloseBitBtnClick() { view_.close(); }

void PageSizeFormLogic::FormClose() { position_.onClose(view_.bounds()); }

}  // namespace settings
