#include "settings/paper_forms.h"

#include "base/lines.h"
#include "settings/setting_logic.h"
#include "settings/texts.h"
#include "store/paperfile.h"

namespace settings {

// --- TPageSizeForm ---------------------------------------------------------------------------------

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

// --- TAddSettingForm ----------------------------------------------------------------------------------

AddSettingLogic::AddSettingLogic(AddSettingView& view, std::filesystem::path settingsFile)
    : view_(view), position_(std::move(settingsFile), kAddSettingWindowSection) {}

void AddSettingLogic::FormShow() {
    const AddSettingMacros& macros = macros_;
    view_.setBounds(position_.onShow(kAddSettingDesignedBounds));
    auto text = [](const acad::Macro* m) { return m ? memoText(*m) : std::string(); };
    view_.setMemos({text(macros.ploter), text(macros.scaleCheck), text(macros.scaleSet)});
}

void AddSettingLogic::OkBitBtnClick() {
    const AddSettingMemos m = view_.memos();
    if (macros_.ploter) *macros_.ploter = base::splitLines(m.ploter);
    if (macros_.scaleCheck) *macros_.scaleCheck = base::splitLines(m.scaleCheck);
    if (macros_.scaleSet) *macros_.scaleSet = base::splitLines(m.scaleSet);
    view_.close();
}

void AddSettingLogic::CancelBitBtnClick() { view_.close(); }

void AddSettingLogic::FormClose() { position_.onClose(view_.bounds()); }

}  // namespace settings
