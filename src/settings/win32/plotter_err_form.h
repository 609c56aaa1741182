// TPlotterErrForm "Dravexメッセージ": the devices whose papers the paper acquisition could not read,
// under five lines that say what to do.  Centred on the screen; "OK" closes it.
#pragma once

#include "settings/page_size.h"

#include <windows.h>

#include <string>
#include <vector>

namespace settings::win32 {

class TPlotterErrForm : public PlotterErrUi {
public:
    // Modal; its list is replaced at each showing.
    void ShowFailedDevices(desk::Hwnd owner, const std::vector<std::string>& devices) override;

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    std::vector<std::string> devices_;
};

}  // namespace settings::win32
