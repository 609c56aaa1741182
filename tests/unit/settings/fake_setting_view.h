// The settings window's ports as tests see them: a view that holds what a user sees (lists with
// their selections, texts, check boxes) and lets a test work it, scripted dialogs, printers and a
// recycle bin that records.
#pragma once

#include "settings/button_set_list.h"
#include "settings/extra_macros.h"
#include "settings/paper_acquisition.h"
#include "settings/paper_definitions.h"
#include "settings/ports.h"
#include "store/main_settings.h"
#include "store/set_files.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace settings::test {

struct FakeColumn {
    ColumnControls controls;
    std::map<ColumnList, std::vector<std::string>> lists;
    bool offsetsEnabled = true;

    // The selected entry of a list, empty when none.
    std::string selected(ColumnList list) const {
        const auto it = lists.find(list);
        int index = list == ColumnList::Device      ? controls.device
                    : list == ColumnList::Style     ? controls.style
                    : list == ColumnList::PaperName ? controls.paperName
                                                    : controls.size;
        if (it == lists.end() || index < 0 || index >= static_cast<int>(it->second.size())) return {};
        return it->second[static_cast<std::size_t>(index)];
    }
};

class FakeSettingView : public SettingView {
public:
    std::array<FakeColumn, kColumns> columns;
    AcadControls acad;
    std::string acadLabel;
    std::vector<std::string> buttonSets;
    int buttonSetSelected = -2;
    bool lowerShown = true;
    std::string lowerCaption;
    base::WindowBounds windowBounds{0, 0, 846, 318};
    int closes = 0;

    ColumnControls readColumn(int k) override { return columns[static_cast<std::size_t>(k)].controls; }
    void showColumn(int k, const ColumnControls& c) override {
        columns[static_cast<std::size_t>(k)].controls = c;
    }
    void setColumnList(int k, ColumnList list, const std::vector<std::string>& items, int selected) override {
        FakeColumn& col = columns[static_cast<std::size_t>(k)];
        col.lists[list] = items;
        switch (list) {
            case ColumnList::Device: col.controls.device = selected; break;
            case ColumnList::Style: col.controls.style = selected; break;
            case ColumnList::PaperName: col.controls.paperName = selected; break;
            case ColumnList::Size: col.controls.size = selected; break;
        }
    }
    void setOffsetsEnabled(int k, bool enabled) override {
        columns[static_cast<std::size_t>(k)].offsetsEnabled = enabled;
    }
    AcadControls readAcad() override { return acad; }
    void showAcad(const AcadControls& a) override { acad = a; }
    void setAcadFolderLabel(const std::string& text) override { acadLabel = text; }
    void setButtonSets(const std::vector<std::string>& names, int selected) override {
        buttonSets = names;
        buttonSetSelected = selected;
    }
    void setLowerPanel(bool shown, const std::string& caption) override {
        lowerShown = shown;
        lowerCaption = caption;
    }
    base::WindowBounds bounds() override { return windowBounds; }
    void setBounds(const base::WindowBounds& b) override { windowBounds = b; }
    void close() override { ++closes; }

    // Index of an entry in a column's list, -1 when absent.
    int indexOf(int k, ColumnList list, const std::string& text) const {
        const auto& items = columns[static_cast<std::size_t>(k)].lists.at(list);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == text) return static_cast<int>(i);
        return -1;
    }
};

class FakeSaveLoadView : public SaveLoadView {
public:
    std::vector<std::string> sets;
    std::string name;
    bool deleteEnabled = true;
    std::string currentSet;

    void setSets(const std::vector<std::string>& names) override { sets = names; }
    std::string saveName() override { return name; }
    void setSaveName(const std::string& text) override { name = text; }
    void setDeleteEnabled(bool enabled) override { deleteEnabled = enabled; }
    void setCurrentSet(const std::string& n) override { currentSet = n; }
};

class FakeRecycler : public store::SetRecycler {
public:
    std::vector<std::filesystem::path> recycled;
    bool hasBin = true;       // false: a share or drive without a recycle bin
    bool fileLocked = false;  // true: the shell cannot move the file (in use, read-only)
    bool canRecycle(const std::filesystem::path&) override { return hasBin; }
    bool recycle(const std::filesystem::path& file) override {
        recycled.push_back(file);
        if (fileLocked) return false;
        std::error_code ec;
        return std::filesystem::remove(file, ec);
    }
};

class FakePrinters : public PrinterList {
public:
    std::vector<std::string> names;
    bool listed = true;  // false: Windows did not list them in time
    std::optional<std::vector<std::string>> printerNames() override {
        return listed ? std::optional(names) : std::nullopt;
    }
};

class ScriptedSettingDialogs : public SettingDialogs {
public:
    std::optional<std::string> program;  // the file chosen in the open dialog; nothing: cancelled
    std::deque<std::string> folders;     // answers of TGetDirDlg; none queued: cancelled
    std::vector<std::string> folderCaptions;
    std::vector<std::string> presets;
    // Runs while the add/delete dialog is shown.
    std::function<void(SaveLoadLogic&)> onSaveLoad;

    std::optional<std::string> chooseAcadProgram(const std::string& preset) override {
        presets.push_back(preset);
        return program;
    }
    std::string chooseFolder(const std::string& caption, const std::string& initial) override {
        folderCaptions.push_back(caption);
        if (folders.empty()) return initial;
        std::string f = folders.front();
        folders.pop_front();
        return f;
    }
    void showSaveLoad(SaveLoadLogic& dialog) override {
        dialog.FormShow();
        if (onSaveLoad) onSaveLoad(dialog);
    }
};

// The paper definitions and additional macros windows: each showing runs FormShow, then the test's
// hook (which works the view and presses a button), then FormClose once the logic closed it.
class FakePageSizeView : public PageSizeView {
public:
    std::string memo;
    base::WindowBounds windowBounds{0, 0, 400, 300};
    int closes = 0;
    std::vector<std::string> messages;
    void message(const std::string& text) override { messages.push_back(text); }
    std::string memoText() override { return memo; }
    void setMemoText(const std::string& text) override { memo = text; }
    base::WindowBounds bounds() override { return windowBounds; }
    void setBounds(const base::WindowBounds& b) override { windowBounds = b; }
    void close() override { ++closes; }
};

class FakeAddSettingView : public AddSettingView {
public:
    AddSettingMemos shown;
    base::WindowBounds windowBounds{0, 0, 700, 360};
    int closes = 0;
    AddSettingMemos memos() override { return shown; }
    void setMemos(const AddSettingMemos& m) override { shown = m; }
    base::WindowBounds bounds() override { return windowBounds; }
    void setBounds(const base::WindowBounds& b) override { windowBounds = b; }
    void close() override { ++closes; }
};

class ScriptedPaperWindows : public PaperWindows {
public:
    std::function<void(PageSizeFormLogic&)> onPageSize;
    std::function<void(AddSettingLogic&)> onAddSetting;
    // Around FormShow: the window is made (at its template's place), then worked.
    std::function<void()> beforeShow;
    std::function<void()> afterShow;
    void showPageSize(PageSizeFormLogic& form) override {
        show(form);
        if (onPageSize) onPageSize(form);
        form.FormClose();
    }
    void showAddSetting(AddSettingLogic& form) override {
        show(form);
        if (onAddSetting) onAddSetting(form);
        form.FormClose();
    }

private:
    template <class Form>
    void show(Form& form) {
        if (beforeShow) beforeShow();
        form.FormShow();
        if (afterShow) afterShow();
    }
};

class RecordingErrForm : public PlotterErrUi {
public:
    std::vector<std::vector<std::string>> shown;
    void ShowFailedDevices(desk::Hwnd, const std::vector<std::string>& devices) override {
        shown.push_back(devices);
    }
};

}  // namespace settings::test
