// TSetting: the settings window "Dravex 環境設定" on screen.  A thin window over SettingLogic
// (settings/setting_window.h): it implements the logic's view of its controls and calls the logic's
// handlers from its events, each inside the error dispatcher.  The main window's "環境設定" shows it
// modally, a new window at every opening on the logic that lives for the run.
#pragma once

#include "settings/ports.h"
#include "settings/setting_window.h"
#include "ui/dialog.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace settings::win32 {

class TSetting : public ui::Dialog, public SettingView {
public:
    TSetting();

    // Shows the window modally over `owner` on this logic until "終了", "ｷｬﾝｾﾙ" or the close box.
    void ShowModal(HWND owner, SettingLogic& logic);

    // --- SettingView -----------------------------------------------------------------------------------
    ColumnControls readColumn(int column) override;
    void showColumn(int column, const ColumnControls& controls) override;
    void setColumnList(int column, ColumnList list, const std::vector<std::string>& items,
                       int selected) override;
    void setOffsetsEnabled(int column, bool enabled) override;
    AcadControls readAcad() override;
    void showAcad(const AcadControls& controls) override;
    void setAcadFolderLabel(const std::string& text) override;
    void setButtonSets(const std::vector<std::string>& names, int selected) override;
    void setLowerPanel(bool shown, const std::string& buttonCaption) override;
    base::WindowBounds bounds() override;
    void setBounds(const base::WindowBounds& bounds) override;
    void close() override;

protected:
    bool onInit() override;
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void FormCreate();
    INT_PTR command(int id, int code, HWND control);
    // A notification of column k's control whose column-1 id is p1.
    void columnCommand(int k, int p1, int code, HWND control);
    void GetPageSizeBitBtnClick();
    // The column (0..3) of a column control, -1 for the others.
    static int columnOf(int id);

    SettingLogic* logic_ = nullptr;
};

}  // namespace settings::win32
