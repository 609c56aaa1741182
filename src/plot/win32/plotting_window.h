// TPlotteingForm: the progress window of a plot run, with its stop button.  Modeless; its messages
// reach it whenever the run processes the application's messages.  The run creates it (factory),
// shows it, reads its go-on flag, closes it (the position goes to section "PlottingWindow" of the
// main settings file) and frees it.
#pragma once

#include "plot/plotting_window.h"
#include "plot/ports.h"
#include "ui/dialog.h"
#include "ui/topmost.h"

#include <windows.h>

namespace plot::win32 {

class TPlotteingForm : public ui::Dialog, public PlottingWindow {
public:
    // FormCreate: the window exists over `owner`, hidden, at its designed place, topmost.
    // `positions`: the places kept over the run (the factory's); without them the window keeps its
    // place for its own life.
    explicit TPlotteingForm(HWND owner, base::WindowPositions* positions = nullptr);
    // FormDestroy.
    ~TPlotteingForm() override;
    TPlotteingForm(const TPlotteingForm&) = delete;
    TPlotteingForm& operator=(const TPlotteingForm&) = delete;

    void Show(const std::filesystem::path& settingsFile) override;  // FormShow
    void SetRange(int minimum, int maximum) override;
    void SetPosition(int position) override;
    void SetMissedCount(int count) override;
    bool MayGoOn() const override { return state_.mayGoOn(); }
    desk::Hwnd Handle() const override { return reinterpret_cast<desk::Hwnd>(window_); }
    void Close() override;  // FormClose
    void ShowAcadHold(const std::optional<std::string>& note) override;

    // Event handlers.
    void FormShow();
    void FormClose();
    void FormDestroy();
    void StopBitBtnClick();

protected:
    bool onInit() override;  // FormCreate
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    PlottingFormState state_;
    ui::TopmostLowering others_;
};

// Creates a TPlotteingForm for every run, owned by the window that started it; the window's place is
// kept here over the run.
class TPlotteingFormFactory : public PlottingWindowFactory {
public:
    std::unique_ptr<PlottingWindow> Create(desk::Hwnd owner) override;

private:
    base::WindowPositions positions_;
};

}  // namespace plot::win32
