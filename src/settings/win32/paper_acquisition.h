// TPlotterErrForm "Dravexメッセージ": the devices whose papers the paper acquisition could not read,
// under five lines that say what to do.  Centred on the screen; "OK" closes it.
#pragma once

#include "settings/paper_acquisition.h"
#include "ui/dialog.h"

#include <windows.h>

#include <string>
#include <vector>

namespace settings::win32 {

class TPlotterErrForm : public ui::Dialog, public PlotterErrUi {
public:
    TPlotterErrForm();

    // Modal over `owner`; its list is replaced at each showing.
    void ShowFailedDevices(desk::Hwnd owner, const std::vector<std::string>& devices) override;

protected:
    bool onInit() override;
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<std::string> devices_;
};

}  // namespace settings::win32
