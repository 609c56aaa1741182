// The hidden main window of a companion program, as its logic sees it: value labels that serve
// only for diagnosis (when someone makes the window visible), and closing, which ends the program.
#pragma once

#include <string>

namespace companions {

enum class Label { ParentHandle, ReceiveFileName, ChildHandle, Status };

// Captions beside the value labels.
inline constexpr const char* kParentHandleCaption = "Parent Handle";
inline constexpr const char* kReceiveFileNameCaption = "Receive File Name";
inline constexpr const char* kChildHandleCaption = "Child Handle";
inline constexpr const char* kStatusCaption = "Status";

// Status texts.
inline constexpr const char* kStatusRun = "Run";
inline constexpr const char* kStatusDialogOk = "DialogOK";
inline constexpr const char* kStatusFindDialog = "Find Dialog";
inline constexpr const char* kStatusFinding = "Finding ";  // followed by the try number

class CompanionWindow {
public:
    virtual ~CompanionWindow() = default;
    virtual void setLabel(Label label, const std::string& text) = 0;
    // Closes the main window; the program ends when its message loop next runs.
    virtual void close() = 0;
};

}  // namespace companions
