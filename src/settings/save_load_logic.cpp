#include "settings/save_load_logic.h"

#include "base/collate.h"
#include "base/utf8.h"
#include "settings/texts.h"
#include "store/buttonsets.h"

#include <algorithm>

namespace settings {

SaveLoadLogic::SaveLoadLogic(SaveLoadView& view, desk::MessageBoxUi& boxes, store::SetRecycler& recycler,
                             std::filesystem::path programFolder, std::string& currentSet, desk::Hwnd owner)
    : view_(view),
      boxes_(boxes),
      recycler_(recycler),
      programFolder_(std::move(programFolder)),
      currentSet_(currentSet),
      owner_(owner) {}

void SaveLoadLogic::FormShow() {
    fillList();
    view_.setSaveName("");
    view_.setDeleteEnabled(false);
    currentLabel_ = currentSet_;
    view_.setCurrentSet(currentLabel_);
}

void SaveLoadLogic::IniListBoxClick(int index) {
    if (index >= 0 && index < static_cast<int>(sets_.size())) view_.setDeleteEnabled(true);
}

void SaveLoadLogic::SaveBitBtnClick() {
    const std::string name = view_.saveName();
    if (name.empty()) return message(kNoSetNameText);
    if (std::any_of(sets_.begin(), sets_.end(),
                    [&](const std::string& s) { return base::equalsNoCase(s, name); }))
        return message(kDuplicateSetText);
    // Nothing is written for a name that is no file of the set folder.
    if (std::string problem = store::setNameProblem(name); !problem.empty()) return message(problem.c_str());
    store::createButtonSet(programFolder_, name);
    fillList();
    currentSet_ = name;
    currentLabel_ = name;
    view_.setCurrentSet(name);
}

void SaveLoadLogic::DeleteBitBtnClick(int index) {
    if (index < 0 || index >= static_cast<int>(sets_.size())) return;
    const std::string& name = sets_[static_cast<std::size_t>(index)];
    if (name == currentLabel_) return message(kCurrentSetUndeletableText);
    recycler_.recycle(store::buttonSetPath(programFolder_, name));
    fillList();
    view_.setDeleteEnabled(false);
}

void SaveLoadLogic::fillList() {
    sets_ = store::ListButtonSets(programFolder_);
    base::sortCollated(sets_);
    view_.setSets(sets_);
}

void SaveLoadLogic::message(const char* text) {
    boxes_.show(owner_, kMessageCaption, text, desk::Buttons::Ok);
}

}  // namespace settings
