// The message protocol between Dravex, KvSaveOK4 and KvSaveOK4sub.
//
// Texts travel as atom messages: the sender adds the text as a global atom and posts a registered
// message with the atom in wParam; the receiver reads the atom's name and deletes it.  KvSaveOK4
// answers each request with WM_COPYDATA ("success" / "failure") to Dravex's main window.
// One implementation of these operations serves all three programs.
#pragma once

#include "desk/desktop.h"

#include <cstdint>
#include <optional>
#include <string>

namespace companions {

// --- names and texts -------------------------------------------------------------------------
// Registered message from Dravex to KvSaveOK4: an output base path, or "finish".
inline constexpr const char* kDravexMessage = "KvDravex";
// The companions' answer bound (desk::Desktop::setAnswerBound): a Save dialog or question that does
// not take a message within it is passed over for that try.
inline constexpr int kCompanionAnswerBoundMs = 10000;
// Registered message from KvSaveOK4 to KvSaveOK4sub: a Save dialog's handle in decimal, or "finish".
inline constexpr const char* kSubMessage = "KvSaveOK4Atom";
inline constexpr const char* kFinishText = "finish";
inline constexpr const char* kSuccessText = "success";
inline constexpr const char* kFailureText = "failure";
// Program names (in the program folder, without extension) and the titles of their windows.
inline constexpr const char* kSaveOkName = "KvSaveOK4";
inline constexpr const char* kSaveOkSubName = "KvSaveOK4sub";
// dwData of the reply record.
inline constexpr std::uintptr_t kReplyDataId = 1;

// The atom table holds names of at most this many characters (UTF-16 units, as the W functions
// count them); longer texts cannot travel.
inline constexpr std::size_t kMaxAtomText = 255;
// The reply text is read up to its zero, at most this many bytes.
inline constexpr std::size_t kMaxReplyText = 255;

// --- the shared operations -------------------------------------------------------------------

// Starts `program` (full path without extension; ".exe" is added and the path quoted, so that a
// folder with blanks cannot start another program) with `argument` when given, waits until it
// waits for input (50 ms rounds, processing the caller's messages after each), then 500 ms, and
// finds its top-level window by `title`.  Null when the start failed or no window was found.
desk::Hwnd StartAndFindWindow(desk::Desktop& desk, const std::string& program,
                              const std::optional<std::string>& argument, const std::string& title);

// Posts `text` to `window` as the atom message `name`.  False when nothing was posted: the window
// is null, the text is empty or too long for an atom, or the post failed (the window is gone); an
// atom whose post failed is deleted again, since no receiver will.
bool PostAtomMessage(desk::Desktop& desk, desk::Hwnd window, const std::string& name, const std::string& text);

// The receiver's side of an atom message: the text of the atom in the low 16 bits of wParam; the
// atom is deleted.  Empty for a missing atom.
std::string ReceiveAtomText(desk::Desktop& desk, std::uintptr_t wParam);

// Sends `text` to `window` as the reply record (WM_COPYDATA, sender 0, dwData 1, the text and one
// zero byte), then waits 30 ms.  An empty text sends nothing.
void SendReplyText(desk::Desktop& desk, desk::Hwnd window, const std::string& text);

// --- helpers ---------------------------------------------------------------------------------

// True when `text` can travel in an atom: not empty and at most kMaxAtomText characters.
bool fitsInAtom(const std::string& text);

// A window handle as the decimal text that travels on command lines and in atoms.
std::string handleText(desk::Hwnd w);
// The handle in a decimal text: digits only (blanks around them allowed), within the handle's
// range; nullopt otherwise.
std::optional<desk::Hwnd> parseHandle(const std::string& text);

// The text of a reply record: its bytes up to the first zero, at most kMaxReplyText of them.
std::string replyText(const std::string& bytes);

// True when `title` contains both "名前" and "保存" (the title of AutoCAD's Save dialog and of its
// overwrite question).
bool hasSaveDialogWords(const std::string& title);

}  // namespace companions
