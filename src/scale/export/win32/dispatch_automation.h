// The automation port on IDispatch: objects are created by ProgID and their members called by name
// (GetIDsOfNames, then Invoke), so no type library is needed.  Needs COM on the calling thread.
#pragma once

#include "scale/export/excel_transfer.h"

#include <windows.h>

#include <oaidl.h>

#include <string>

namespace scale::win32 {

class DispatchAutomation : public Automation {
public:
    // CLSIDFromProgID, then CoCreateInstance for a local or an in-process server; null on any failure.
    std::unique_ptr<AutomationObject> create(const std::string& progId) override;
};

// The text the automation layer gives for a failed call: the server's own description when it raised
// an exception, otherwise the system's message for the code, otherwise "OLE エラー" and the code in
// hexadecimal.  Frees the strings of `info` (may be null).
std::string automationErrorText(HRESULT result, EXCEPINFO* info);

}  // namespace scale::win32
