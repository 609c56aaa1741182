// The settings window's ports on Windows: the printers from EnumPrinters, the recycle bin through the
// shell's file operation, and the dialogs (the system's open dialog, TGetDirDlg, TSettingSaveLoadDlg).
#pragma once

#include "settings/ports.h"
#include "settings/win32/add_setting_form.h"
#include "settings/win32/page_size_form.h"
#include "settings/win32/save_load_dlg.h"
#include "store/set_files.h"
#include "ui/get_dir_dlg.h"

#include <windows.h>

namespace settings::win32 {

class Win32Printers : public PrinterList {
public:
    // Local printers and printer connections, in the order Windows lists them.
    std::vector<std::string> printerNames() override;
};

class ShellRecycler : public store::SetRecycler {
public:
    // To the recycle bin, undoable, without a question or an error box.
    void recycle(const std::filesystem::path& file) override;
};

class Win32SettingDialogs : public SettingDialogs {
public:
    // `owner`: the settings window, whose window while it is shown owns the dialogs.
    Win32SettingDialogs(ui::TGetDirDlg& getDirDlg, TSettingSaveLoadDlg& saveLoadDlg, const ui::Dialog& owner)
        : getDirDlg_(getDirDlg), saveLoadDlg_(saveLoadDlg), owner_(owner) {}

    std::optional<std::string> chooseAcadProgram(const std::string& preset) override;
    std::string chooseFolder(const std::string& caption, const std::string& initialFolder) override;
    void showSaveLoad(SaveLoadLogic& dialog) override;

private:
    ui::TGetDirDlg& getDirDlg_;
    TSettingSaveLoadDlg& saveLoadDlg_;
    const ui::Dialog& owner_;
};

// TPageSizeForm and TAddSettingForm, owned by the settings window while it is shown.
class Win32PaperWindows : public PaperWindows {
public:
    Win32PaperWindows(TPageSizeForm& pageSize, TAddSettingForm& addSetting, const ui::Dialog& owner)
        : pageSize_(pageSize), addSetting_(addSetting), owner_(owner) {}

    void showPageSize(PageSizeFormLogic& form) override;
    void showAddSetting(AddSettingLogic& form) override;

private:
    TPageSizeForm& pageSize_;
    TAddSettingForm& addSetting_;
    const ui::Dialog& owner_;
};

}  // namespace settings::win32
