// TSettingSaveLoadDlg ("印刷ボタンの追加と削除") as logic: adds a set as a copy of base.ini and
// deletes sets.  It shows the settings window's current set and may replace it with a new one.
#pragma once

#include "desk/message_box.h"
#include "settings/ports.h"
#include "store/set_files.h"

#include <filesystem>
#include <string>
#include <vector>

namespace settings {

class SaveLoadLogic {
public:
    // `currentSet`: the settings window's current set, replaced when a set is added.  `mainSet`: the
    // main window's current set (may be null); neither can be deleted.
    SaveLoadLogic(SaveLoadView& view, desk::MessageBoxUi& boxes, store::SetRecycler& recycler,
                  std::filesystem::path programFolder, std::string& currentSet,
                  const std::string* mainSet = nullptr, desk::Hwnd owner = desk::kNullWindow);

    void setOwner(desk::Hwnd owner) { owner_ = owner; }

    // Lists the sets (in the user's order), empties SaveEdit, disables "削除", shows the current set.
    void FormShow();
    // The user selected entry `index` of IniListBox.
    void IniListBoxClick(int index);
    // "追加".
    void SaveBitBtnClick();
    // "削除" with entry `index` of IniListBox selected (-1: none).  Refuses the shown and the main
    // window's current set (without regard to case), asks before a deletion that cannot be undone,
    // and says when the file stayed.
    void DeleteBitBtnClick(int index);

    const std::vector<std::string>& sets() const { return sets_; }

private:
    void fillList();
    void message(const std::string& text);

    SaveLoadView& view_;
    desk::MessageBoxUi& boxes_;
    store::SetRecycler& recycler_;
    std::filesystem::path programFolder_;
    std::string& currentSet_;
    const std::string* mainSet_;
    desk::Hwnd owner_;
    std::vector<std::string> sets_;
    std::string currentLabel_;
};

}  // namespace settings
