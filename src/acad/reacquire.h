// The AutoCAD re-acquire dialog (TGetAutoCADHandleForm) and the acquisition sequence that uses it.
//
// When AutoCAD's windows were not recognised after a start, the user names the running AutoCAD's
// generation, so that AttachAcad can look for the matching window labels.  The dialog answers with a
// ReacquireChoice; it does not attach by itself.
#pragma once

#include "acad/kv_control.h"
#include "acad/texts.h"

#include <optional>
#include <string>

namespace acad {

// The re-acquire dialog's answer: the generation the user named, or none.
enum class ReacquireChoice {
    Cancel,    // "印刷中止", or the dialog closed otherwise
    Acad2000,  // "AutoCAD（LT)2000-2002"
    Acad2004,  // "AutoCAD（LT)2004-2006"
};

// The dialog as logic sees it.  The window layer implements it (acad/win32), tests script it.
class ReacquireUi {
public:
    virtual ~ReacquireUi() = default;
    // Shows the dialog modally over `owner`, the window that asked (disabled meanwhile).
    virtual ReacquireChoice AskGeneration(desk::Hwnd owner) = 0;
};

// The dialog's state: its answer, set by its buttons.  Every showing starts from Cancel.
class ReacquireAnswer {
public:
    void begin() { answer_ = ReacquireChoice::Cancel; }
    void GetAcad2000ButtonClick() { answer_ = ReacquireChoice::Acad2000; }
    void GetAcad2004ButtonClick() { answer_ = ReacquireChoice::Acad2004; }
    void CancelButtonClick() { answer_ = ReacquireChoice::Cancel; }
    ReacquireChoice answer() const { return answer_; }

private:
    ReacquireChoice answer_ = ReacquireChoice::Cancel;
};

struct AttachLabels {
    std::string commandLine;
    std::string textWindow;
};
// The labels AttachAcad looks for with the generation the user named; none for Cancel.
std::optional<AttachLabels> labelsForGeneration(ReacquireChoice answer);

// Outcome of the acquisition sequence; each caller shows its own message for the last three.
enum class Acquisition {
    Attached,       // the worker holds AutoCAD's windows
    ForeignAcad,    // an AutoCAD this worker does not hold runs: the user is asked to close it
    Cancelled,      // the user cancelled the re-acquire dialog
    NotRecognised,  // attaching by the labels failed
};

// FindOrStartAcad with the start wait; when it fails, the re-acquire dialog over `owner` and
// AttachAcad.
Acquisition acquireAcad(KvControl& worker, int startWaitSeconds, ReacquireUi& dialog, desk::Hwnd owner);

}  // namespace acad
