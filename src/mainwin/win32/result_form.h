// TResultForm: the result window "印刷結果" on screen.  A thin window over the result logic
// (mainwin/run_result_form.h): the closing words and counts in labels, the rows in a list view whose
// context menu ("コピー", "CSV保存...") and buttons are the scale table's export.  Modal, owned by
// the main window, in front of AutoCAD; it keeps its place in the main settings file.
#pragma once

#include "mainwin/run_result_form.h"
#include "ui/topmost.h"

#include <windows.h>

namespace mainwin::win32 {

class TResultForm : public RunResultUi {
public:
    void ShowRunResult(desk::Hwnd owner, const plot::RunResult& result,
                       const std::filesystem::path& settingsFile) override;

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    void FormShow(HWND window);
    void FormClose();
    HWND item(int id) const { return GetDlgItem(window_, id); }

    HWND window_ = nullptr;
    const plot::RunResult* result_ = nullptr;
    std::filesystem::path settingsFile_;
    scale::Table table_;
    ui::TopmostLowering topmost_;
};

}  // namespace mainwin::win32
