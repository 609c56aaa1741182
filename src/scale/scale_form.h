// TScaleForm as logic: the scale check window "尺度チェック" with the scale table and the limits panel.
// The window layer (scale/win32) implements ScaleFormView with real controls and calls the handlers
// below from its events, each inside the error dispatcher.
//
//   ScaleForm form(request, desk, boxes, view);
//   form.FormShow();               // when shown
//   form.StringGrid1Click(row);    // a drawing row chosen (0: the first drawing)
//   form.ScaleSetBtnClick();       // "設定"
//   form.FormClose();              // however the window closes
#pragma once

#include "base/window_position.h"
#include "desk/desktop.h"
#include "desk/message_box.h"
#include "scale/scale_check.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scale {

// The limits panel's inputs as the controls hold them.
struct LimitsInputs {
    int paperIndex = -1;  // SizeComboBox; -1: none selected
    std::string minX = "0";
    std::string minY = "0";
    std::string numerator = "1";
    std::string denominator = "1";
    bool portrait = false;  // "縦書き"; otherwise "横書き"
    bool operator==(const LimitsInputs&) const = default;
};

class ScaleFormView {
public:
    virtual ~ScaleFormView() = default;
    // The drawing rows (the header row is the window's own), nine cells each; `attention[i]`: row i
    // is painted fuchsia.
    virtual void setRows(const std::vector<std::vector<std::string>>& rows,
                         const std::vector<bool>& attention) = 0;
    virtual void setRow(int index, const std::vector<std::string>& cells, bool attention) = 0;
    // FileNameLabel.
    virtual void setFileName(const std::string& name) = 0;
    // Every control of the limits panel but its title; the table, "閉じる" and "Excel転送" stay enabled.
    virtual void setPanelEnabled(bool enabled) = 0;
    // While a limits setting works in AutoCAD: the table, the panel and the buttons take no input.
    virtual void setBusy(bool busy) = 0;
    // SizeComboBox: the entries and the selected one (-1: none).
    virtual void setPaperSizes(const std::vector<std::string>& names, int selected) = 0;
    virtual LimitsInputs readInputs() = 0;
    virtual void showInputs(const LimitsInputs& inputs) = 0;
    virtual base::WindowBounds bounds() = 0;
    virtual void setBounds(const base::WindowBounds& bounds) = 0;
    virtual void setVisible(bool visible) = 0;
    // The window: owner of its messages.
    virtual desk::Hwnd handle() = 0;
    // Closes the window (FormClose runs).
    virtual void close() = 0;
};

struct LimitsCorners;
struct LimitsSetting;

class ScaleForm {
public:
    // `positions`: the window's place kept over the run by whoever shows the windows; without them
    // the place is read from the settings file.
    ScaleForm(ScaleTableRequest& request, desk::Desktop& desk, desk::MessageBoxUi& messageBoxes,
              ScaleFormView& view, base::WindowPositions* positions = nullptr);
    ScaleForm(const ScaleForm&) = delete;
    ScaleForm& operator=(const ScaleForm&) = delete;

    // Fills the table from the results.
    void SetScaleData();
    // Paper sizes from "plot.ini"; the window's place (base::WindowPosition: where it was closed in
    // this run, or the stored place); on the first show the stored panel values.
    void FormShow();
    // Row `row` of the drawings (0: the first; -1: none) was chosen.
    void StringGrid1Click(int row);
    void CancelBtnClick();
    // Writes the limits of the panel into the chosen drawing.  Inputs that make no sense stop it with
    // base::Error before anything is sent to AutoCAD.
    void ScaleSetBtnClick();
    // Quits AutoCAD when it still runs, then closes the window.
    void CloseBtnClick();
    // Stores the position and the panel's values; a field that holds no integer keeps its stored
    // value.  Throws base::Error only when the settings file cannot be written.
    void FormClose();
    // The table as shown, header row first: nine UTF-8 cells a row.
    std::vector<std::vector<std::string>> tableCells() const { return scale::tableCells(request_.results); }
    int selectedRow() const { return selected_; }
    bool busy() const { return busy_; }
    const std::vector<std::string>& paperSizes() const { return paperSizes_; }

private:
    void LoadPaperSizes();
    void DisableLimitsPanel();
    void EnableLimitsPanel();
    void message(const std::string& text);
    // The row after a setting: from what AutoCAD holds, marked and told where that is not what was
    // sent or was not saved.
    void showSetting(int row, const LimitsCorners& sent, const LimitsSetting& setting);

    ScaleTableRequest& request_;
    desk::Desktop& desk_;
    desk::MessageBoxUi& boxes_;
    ScaleFormView& view_;
    std::optional<base::WindowPositions> ownPositions_;
    base::WindowPosition& position_;
    bool firstShown_ = false;
    std::vector<std::string> paperSizes_;
    int selected_ = -1;
    bool busy_ = false;
};

// A limit AutoCAD shows as `shown` ("42000.0000"; as many decimals as AutoCAD shows) holds the value
// that was sent when the sent value rounds to it.
bool sameAsShown(std::string_view shown, double sent);
// Both coordinates of a point AutoCAD shows as "x,y".
bool sameLimits(const std::string& shown, double sentX, double sentY);

// The limits' upper right corner: the paper's width and height at the scale numerator / denominator,
// from the origin.  "横書き" makes the limits as wide as the larger of the size's two numbers and as
// high as the smaller, "縦書き" the reverse, however the size is written.  Throws base::Error for a
// size without "x" or without an area, a numerator or denominator that is not above 0, and texts
// that are no numbers.
struct LimitsCorners {
    double originX, originY, cornerX, cornerY;
};
LimitsCorners limitsCorners(const std::string& paperSize, const LimitsInputs& inputs);

}  // namespace scale
