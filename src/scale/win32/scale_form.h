// TScaleForm: the scale check window "尺度チェック" on screen.  A thin window over ScaleForm
// (scale/scale_form.h): it implements the logic's view with a list view in report view (custom draw
// paints the rows that need attention fuchsia; the name column keeps the look of a fixed column) and
// the limits panel, and calls the logic's handlers from its events inside the error dispatcher.
// Shown modally by the scale check at the end of its run; stays on top while it exists.
#pragma once

#include "desk/desktop.h"
#include "desk/message_box.h"
#include "scale/scale_form.h"
#include "ui/anchors.h"
#include "ui/dialog.h"
#include "ui/topmost.h"

#include <commctrl.h>
#include <windows.h>

#include <string>
#include <vector>

namespace scale::win32 {

class TScaleForm : public ui::Dialog, public ScaleFormView {
public:
    TScaleForm();

    // Shows the window modally over `owner` on this logic until it is closed.
    void ShowModal(HWND owner, ScaleForm& logic);

    // The table as shown, header row first, nine UTF-8 cells a row (for the Excel export).
    std::vector<std::vector<std::string>> tableCells() const;
    // "Excel転送".
    void ExcelBitBtnClick();

    // --- ScaleFormView -------------------------------------------------------------------------
    void setRows(const std::vector<std::vector<std::string>>& rows,
                 const std::vector<bool>& attention) override;
    void setRow(int index, const std::vector<std::string>& cells, bool attention) override;
    void setFileName(const std::string& name) override;
    void setPanelEnabled(bool enabled) override;
    void setBusy(bool busy) override;
    void setPaperSizes(const std::vector<std::string>& names, int selected) override;
    LimitsInputs readInputs() override;
    void showInputs(const LimitsInputs& inputs) override;
    base::WindowBounds bounds() override;
    void setBounds(const base::WindowBounds& bounds) override;
    void setVisible(bool visible) override;
    desk::Hwnd handle() override { return reinterpret_cast<desk::Hwnd>(window_); }
    void close() override;

protected:
    bool onInit() override;  // FormCreate, the table filled, FormShow
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void onDestroy() override;  // FormDestroy

private:
    void FormCreate();
    INT_PTR command(int id, int code);
    INT_PTR notify(NMHDR* header);
    LRESULT customDraw(NMLVCUSTOMDRAW* draw);
    void setCells(int row, const std::vector<std::string>& cells);
    // Every column as wide as its widest text, and never narrower than designed.
    void fitColumns();
    // The drawing row under a click or the space key: chosen again, also when it is still selected.
    void rowChosen(int row);

    ScaleForm* logic_ = nullptr;
    std::vector<bool> attention_;
    ui::TopmostLowering topmost_;
    ui::AnchorLayout layout_;
    bool filling_ = false;
};

// The scale check window for ScaleCheck: a new TScaleForm over a new ScaleForm for every run, owned by
// the request's owner; the window's place is kept here over the run.
class ScaleTableWindow : public ScaleTableUi {
public:
    ScaleTableWindow(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes)
        : desk_(desk), boxes_(messageBoxes) {}
    void ShowScaleTable(ScaleTableRequest& request) override;

private:
    desk::Desktop& desk_;
    desk::MessageBoxUi& boxes_;
    base::WindowPositions positions_;
};

}  // namespace scale::win32
