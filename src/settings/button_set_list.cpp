#include "settings/button_set_list.h"

#include "base/collate.h"
#include "base/utf8.h"
#include "settings/texts.h"
#include "store/buttonsets.h"

#include <algorithm>

namespace settings {

SaveLoadLogic::SaveLoadLogic(SaveLoadView& view, desk::MessageBoxUi& boxes, store::SetRecycler& recycler,
                             std::filesystem::path programFolder, std::string& currentSet,
                             const std::string* mainSet, desk::Hwnd owner)
    : view_(view),
      boxes_(boxes),
      recycler_(recycler),
      programFolder_(std::move(programFolder)),
      currentSet_(currentSet),
      mainSet_(mainSet),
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
    const std::string name = sets_[static_cast<std::size_t>(index)];
    // Both current sets are read and written again later (on "ｷｬﾝｾﾙ", "終了" and at exit): a deleted
    // one would come back with defaults.
    if (base::equalsNoCase(name, currentLabel_)) return message(kCurrentSetUndeletableText);
    if (mainSet_ && base::equalsNoCase(name, *mainSet_)) return message(kMainSetUndeletableText);
    const std::filesystem::path file = store::buttonSetPath(programFolder_, name);
    bool deleted = false;
    if (recycler_.canRecycle(file)) {
        deleted = recycler_.recycle(file);
    } else {
        const std::string question = std::string(kDeleteForGoodStart) + name + kDeleteForGoodEnd;
        if (boxes_.show(owner_, kMessageCaption, question, desk::Buttons::YesNo) != desk::Answer::Yes) return;
        std::error_code ec;
        deleted = std::filesystem::remove(file, ec);
    }
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) deleted = false;
    fillList();
    view_.setDeleteEnabled(false);
    if (!deleted) message(std::string(kDeleteFailedStart) + name + kDeleteFailedEnd);
}

void SaveLoadLogic::fillList() {
    sets_ = store::ListButtonSets(programFolder_);
    base::sortCollated(sets_);
    view_.setSets(sets_);
}

void SaveLoadLogic::message(const std::string& text) {
    boxes_.show(owner_, kMessageCaption, text, desk::Buttons::Ok);
}

}  // namespace settings
