#include "settings/extra_macros.h"

#include "base/lines.h"
#include "settings/setting_window.h"

namespace settings {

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
