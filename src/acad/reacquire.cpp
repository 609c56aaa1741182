#include "acad/reacquire.h"

#include "acad/texts.h"

namespace acad {

std::optional<AttachLabels> labelsForGeneration(const std::string& answer) {
    if (answer == kAnswer2000) return AttachLabels{kCommandLabel2000, kTextLabel2000};
    if (answer == kAnswer2004) return AttachLabels{kCommandLabel2004, kTextLabel2004};
    return std::nullopt;
}

Acquisition acquireAcad(KvControl& worker, int startWaitSeconds, ReacquireUi& dialog) {
    switch (worker.FindOrStartAcad(startWaitSeconds)) {
        case FindResult::Attached: return Acquisition::Attached;
        case FindResult::Foreign: return Acquisition::ForeignAcad;
        case FindResult::Failed: break;
    }
    auto labels = labelsForGeneration(dialog.AskGeneration());
    if (!labels) return Acquisition::Cancelled;
    return worker.AttachAcad(labels->commandLine, labels->textWindow) ? Acquisition::Attached
                                                                      : Acquisition::NotRecognised;
}

}  // namespace acad
