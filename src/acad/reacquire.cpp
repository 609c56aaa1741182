#include "acad/reacquire.h"

#include "acad/texts.h"

namespace acad {

std::optional<AttachLabels> labelsForGeneration(ReacquireChoice answer) {
    switch (answer) {
        case ReacquireChoice::Acad2000: return AttachLabels{kCommandLabel2000, kTextLabel2000};
        case ReacquireChoice::Acad2004: return AttachLabels{kCommandLabel2004, kTextLabel2004};
        case ReacquireChoice::Cancel: break;
    }
    return std::nullopt;
}

Acquisition acquireAcad(KvControl& worker, int startWaitSeconds, ReacquireUi& dialog, desk::Hwnd owner) {
    switch (worker.FindOrStartAcad(startWaitSeconds)) {
        case FindResult::Attached: return Acquisition::Attached;
        case FindResult::Foreign: return Acquisition::ForeignAcad;
        case FindResult::Failed: break;
    }
    auto labels = labelsForGeneration(dialog.AskGeneration(owner));
    if (!labels) return Acquisition::Cancelled;
    return worker.AttachAcad(labels->commandLine, labels->textWindow) ? Acquisition::Attached
                                                                      : Acquisition::NotRecognised;
}

}  // namespace acad
