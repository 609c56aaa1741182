// TResultForm: the result window "印刷結果" on screen.  A thin window over the result logic
// (mainwin/result_window.h): the closing words and counts in labels, the rows in a list view whose
// context menu ("コピー", "CSV保存...") and buttons are the scale table's export, and "記録を開く",
// which opens the run's record with the shell (off when the run has none).  Modal, owned by
// the main window, in front of AutoCAD; it keeps its place (not its size) in the main settings file
// by base::WindowPosition: opened again in the same run where it was closed.
#pragma once

#include "base/window_position.h"
#include "mainwin/result_window.h"
#include "ui/dialog.h"
#include "ui/topmost.h"

#include <windows.h>

namespace mainwin::win32 {

class TResultForm : public ui::Dialog, public RunResultUi {
public:
    // `desk`: the shell's open of "記録を開く".
    explicit TResultForm(desk::Desktop& desk);

    // Modal over `owner`.
    void ShowRunResult(desk::Hwnd owner, const plot::RunResult& result,
                       const std::filesystem::path& settingsFile) override;

protected:
    bool onInit() override;  // FormShow
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void onDestroy() override;

private:
    void FormShow();
    void FormClose();

    desk::Desktop& desk_;
    const plot::RunResult* result_ = nullptr;
    base::WindowPosition* position_ = nullptr;  // none without a settings file
    base::WindowPositions positions_;
    scale::Table table_;
    ui::TopmostLowering topmost_;
};

}  // namespace mainwin::win32
