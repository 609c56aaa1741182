// The settings window's ports on Windows: the printers from EnumPrinters, the recycle bin through the
// shell's file operation, and the dialogs (the system's open dialog, TGetDirDlg, TSettingSaveLoadDlg).
#pragma once

#include "settings/ports.h"
#include "settings/win32/button_set_list.h"
#include "settings/win32/extra_macros.h"
#include "settings/win32/paper_definitions.h"
#include "store/set_files.h"
#include "ui/get_dir_dlg.h"

#include <windows.h>

#include <functional>
#include <memory>

namespace settings::win32 {

// Local printers and printer connections, in the order EnumPrinters lists them.
std::vector<std::string> enumeratePrinters();

class Win32Printers : public PrinterList {
public:
    using Enumerate = std::function<std::vector<std::string>()>;
    explicit Win32Printers(int boundMs = kPrinterListBoundMs, Enumerate enumerate = enumeratePrinters)
        : boundMs_(boundMs), enumerate_(std::move(enumerate)) {}

    // The listing runs on a thread of its own; this one waits for it up to the bound, painting its
    // windows meanwhile.  A listing not done by then is left running, and the next call waits for
    // that one instead of starting another.
    std::optional<std::vector<std::string>> printerNames() override;

private:
    struct Listing;
    int boundMs_;
    Enumerate enumerate_;
    std::shared_ptr<Listing> pending_;
};

class ShellRecycler : public store::SetRecycler {
public:
    // Only local fixed drives have a recycle bin; network shares and removable drives have none.
    bool canRecycle(const std::filesystem::path& file) override;
    // To the recycle bin, undoable, without a question or an error box.
    bool recycle(const std::filesystem::path& file) override;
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
