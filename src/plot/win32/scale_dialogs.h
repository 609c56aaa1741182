// The scale decision's two dialogs on screen, for the run (ScaleDialogsUi).
#pragma once

#include "plot/ports.h"

namespace plot::win32 {

class Win32ScaleDialogs : public ScaleDialogsUi {
public:
    ScaleChoice AskDrawingAreaUndefined(desk::Hwnd owner, const std::string& fileName) override;
    UncorrectAnswer AskScaleUncorrect(desk::Hwnd owner, const std::string& fileName,
                                      const std::string& scaleAnswer) override;
};

}  // namespace plot::win32
