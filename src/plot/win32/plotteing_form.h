// TPlotteingForm: the progress window of a plot run, with its stop button.  Modeless; its messages
// reach it whenever the run processes the application's messages.  The run creates it (factory),
// shows it, reads its go-on flag, closes it (the position goes to section "PlottingWindow" of the
// main settings file) and frees it.
#pragma once

#include "plot/plotting_form.h"
#include "plot/ports.h"
#include "ui/topmost.h"

#include <windows.h>

namespace plot::win32 {

class TPlotteingForm : public PlottingWindow {
public:
    // FormCreate: the window exists, hidden, at its designed place, topmost; `owner` may be null.
    explicit TPlotteingForm(HWND owner);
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
    void ShowAcadDialog(const std::optional<std::string>& title) override;

    // Event handlers.
    void FormCreate(HWND window);
    void FormShow();
    void FormClose();
    void FormDestroy();
    void StopBitBtnClick();

    HWND window() const { return window_; }

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(UINT msg, WPARAM wParam);
    WindowBounds bounds() const;
    void place(const WindowBounds& b);

    HWND window_ = nullptr;
    PlottingFormState state_;
    ui::TopmostLowering others_;
};

// Creates a TPlotteingForm for every run, owned by the main window.
class TPlotteingFormFactory : public PlottingWindowFactory {
public:
    explicit TPlotteingFormFactory(HWND owner = nullptr) : owner_(owner) {}
    void setOwner(HWND owner) { owner_ = owner; }
    std::unique_ptr<PlottingWindow> Create() override { return std::make_unique<TPlotteingForm>(owner_); }

private:
    HWND owner_;
};

}  // namespace plot::win32
