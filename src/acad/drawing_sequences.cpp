// KvControl: the shared sequences around a batch of drawings — AutoCAD's dialogs off and back on,
// leaving the current drawing, opening the next one.
#include "acad/kv_control.h"

#include "acad/texts.h"
#include "base/utf8.h"

#include <optional>
#include <string_view>
#include <utility>

namespace acad {

std::optional<FontQuestion> fontQuestionOf(const std::string& commandLine) {
    std::size_t at = std::string::npos, word = 0;
    for (const char* w : {kStyleWordFull, kStyleWordHalf}) {
        if (auto p = commandLine.find(w); p != std::string::npos && p < at) {
            at = p;
            word = std::string_view(w).size();
        }
    }
    if (at == std::string::npos) return std::nullopt;
    std::string rest = base::trimLeft(std::string_view(commandLine).substr(at + word));
    FontQuestion q;
    if (auto middle = rest.find(kFontQuestionMiddle); middle != std::string::npos)
        q.style = rest.substr(0, middle);
    else q.style = rest.substr(0, rest.find(' '));
    if (commandLine.find('<') != std::string::npos) q.font = reducePromptDefault(commandLine);
    return q;
}

std::string fileNameOf(const std::string& path) {
    auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void KvControl::DialogsOff(int commandWait) {
    for (const char* variable : {"FILEDIA", "CMDDIA", "PROXYNOTICE"}) {
        SendCommand(std::string(variable) + kEnter);
        pause(commandWait);
        SendCommand(std::string("0") + kEnter);
        pause(commandWait);
    }
}

void KvControl::RestoreDialogs(const DialogValues& dialogs) {
    // The pauses stand exactly where AutoCAD has always been given them.
    SendCommand(std::string("FILEDIA") + kEnter);
    pause(dialogs.commandWait);
    SendCommand(std::to_string(dialogs.fileDia) + kEnter);
    SendCommand(std::string("CMDDIA") + kEnter);
    pause(dialogs.commandWait);
    SendCommand(std::to_string(dialogs.cmdDia) + kEnter);
    pause(dialogs.commandWait);
    SendCommand(std::string("PROXYNOTICE") + kEnter);
    SendCommand(std::to_string(dialogs.proxyNotice) + kEnter);
}

std::vector<std::string> KvControl::RestoreDialogsCommands(const DialogValues& dialogs) {
    return {std::string("FILEDIA") + kEnter,     std::to_string(dialogs.fileDia) + kEnter,
            std::string("CMDDIA") + kEnter,      std::to_string(dialogs.cmdDia) + kEnter,
            std::string("PROXYNOTICE") + kEnter, std::to_string(dialogs.proxyNotice) + kEnter};
}

bool KvControl::EndAtStop(const DialogValues& dialogs, int endWaitMs, const std::vector<std::string>& later) {
    std::vector<std::string> all = later;
    for (std::string& c : RestoreDialogsCommands(dialogs)) all.push_back(std::move(c));
    if (!EscAtStop(all)) return false;
    KeepGoing before = std::exchange(keepGoing_, keepGoingFor(desk_, endWaitMs));
    try {
        WaitForCommandPrompt();
    } catch (const WaitEnded& e) {
        keepGoing_ = std::move(before);
        if (e.reason() != WaitEnded::Reason::Stopped) throw;
        return true;
    }
    keepGoing_ = std::move(before);
    return true;
}

void KvControl::SaveAsTemporary(int commandWait, const std::string& temporaryDrawing) {
    SendCommand(std::string("saveas") + kEnter);
    pause(commandWait);
    SendCommand(kEnter);  // the default file format
    pause(commandWait);
    SendCommand(temporaryDrawing + kEnter);
    pause(commandWait);
    // Only the exact question is answered; anything else is left to the wait below.
    std::string line = ReadCommandLine();
    if (line == kOverwriteQuestionHalf || line == kOverwriteQuestionFull) SendCommand(kYes);
    WaitForCommandPrompt();
}

void KvControl::SaveCurrent(int commandWait) {
    SendCommand(std::string("save") + kEnter);
    while (!IsAtCommandPrompt()) {
        CheckWait();
        pause(commandWait);
        EnterIfShown(kDrawingExtension);  // the prompt that shows the drawing's own name
        pause(commandWait);
    }
}

OpenResult KvControl::OpenDrawing(int commandWait, const std::string& drawing, FontControl fontControl,
                                  const std::string& replacementFont, desk::Hwnd owner) {
    OpenResult result = TryOpenDrawing(commandWait, drawing, fontControl, replacementFont);
    if (result != OpenResult::Opened)
        messageBoxes_.show(owner, kMessageCaption, fileNameOf(drawing) + kCannotOpenDrawingEnd,
                           desk::Buttons::Ok);
    return result;
}

OpenResult KvControl::TryOpenDrawing(int commandWait, const std::string& drawing, FontControl fontControl,
                                     const std::string& replacementFont) {
    fontQuestions_.clear();
    const int answeredBefore = answeredCount_;
    std::string lastFontLine;
    SendCommand(std::string("fileopen") + kEnter);
    pause(commandWait);
    SendCommand(drawing + kEnter);
    for (;;) {
        // A dialog answered on the way (the drawing in use, say) sends AutoCAD back to its prompt
        // without the drawing.
        if (IsAtCommandPrompt())
            return answeredCount_ == answeredBefore ? OpenResult::Opened : OpenResult::DialogCancelled;
        CheckWait();
        pause(commandWait);
        EnterIfShown(kShapeWordHalf);
        EnterIfShown(kShapeWordFull);
        pause(commandWait);
        std::string line = ReadCommandLine();
        if (base::containsText(line, kOpenPromptWord)) {
            SendCommand(kEsc);
            return OpenResult::Refused;
        }
        if (base::containsText(line, kStyleWordHalf) || base::containsText(line, kStyleWordFull)) {
            std::optional<std::string> answer;
            if (fontControl == FontControl::NoFont) answer = "";
            if (fontControl == FontControl::Replace) answer = replacementFont;
            if (!answer && answerFontWithDefault_) answer = "";
            if (!answer) continue;
            SendCommand(*answer + kEnter);
            // The same line read again before AutoCAD moved on is the same question.
            if (line == lastFontLine) continue;
            lastFontLine = line;
            if (std::optional<FontQuestion> q = fontQuestionOf(line)) {
                q->answer = *answer;
                fontQuestions_.push_back(std::move(*q));
            }
        }
    }
}

}  // namespace acad
