// TSetting: the settings window "Dravex 環境設定" on screen.  A thin window over SettingLogic
// (settings/setting_logic.h): it implements the logic's view of its controls and calls the logic's
// handlers from its events, each inside the error dispatcher.  Created once at program start; the
// main window's "環境設定" shows it modally.
#pragma once

#include "settings/ports.h"
#include "settings/setting_logic.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace settings::win32 {

class TSetting : public SettingView {
public:
    explicit TSetting(HWND owner = nullptr) : owner_(owner) {}
    void setOwner(HWND owner) { owner_ = owner; }

    // Shows the window modally on this logic until "終了", "ｷｬﾝｾﾙ" or the close box.
    void ShowModal(SettingLogic& logic);
    HWND window() const { return window_; }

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

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    void FormCreate(HWND window);
    INT_PTR command(int id, int code, HWND control);
    // The column (0..3) of a column control, -1 for the others.
    static int columnOf(int id);
    HWND item(int id) const { return GetDlgItem(window_, id); }

    HWND owner_;
    HWND window_ = nullptr;
    SettingLogic* logic_ = nullptr;
    bool closing_ = false;
};

}  // namespace settings::win32
