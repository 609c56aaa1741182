// How the Wine conformance tests drive desk_peer.exe: WM_COPYDATA to its control window, the
// command in dwData and UTF-8 fields separated by kSeparator; numbers come back as the result of
// the send, texts as a WM_COPYDATA to the sender's reply window (wParam) before the send returns.
#pragma once

#include <string>
#include <vector>

namespace desktest::protocol {

enum Command : unsigned {
    kCreateWindow = 1,  // class, title, owner, popup -> window
    kCreateChild,       // parent, class, text, id -> window
    kDestroy,           // window
    kHang,              // window, ms
    kSetCopyDataAnswer, // window, answer
    kLastCopyData,      // window -> text: received, from, dwData, bytes
    kLastAtomText,      // window -> text
    kClicks,            // window, id -> count
    kLastCommand,       // window -> wParam
    kAddAtom,           // name -> atom
    kDeleteAtom,        // atom
    kFindAtom,          // name -> atom or 0
    kRegisterMessage,   // name -> number
    kClipSetUnicode,    // text
    kClipSetCp932,      // bytes (the whole payload)
    kClipGetUnicode,    // -> text
    kClipGetCp932,      // -> bytes
    kQuit,
};

inline constexpr char kSeparator = '\x1f';
inline constexpr const char* kControlClass = "DeskPeerControl";
// Followed by the test program's process id, which the peer gets as its argument.
inline constexpr const char* kControlTitle = "DeskPeer Control ";

inline std::string join(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += kSeparator;
        out += fields[i];
    }
    return out;
}

// At most `parts` fields; the last takes the rest as it is.
inline std::vector<std::string> split(const std::string& s, std::size_t parts) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (out.size() + 1 < parts) {
        std::size_t end = s.find(kSeparator, start);
        if (end == std::string::npos) break;
        out.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    out.push_back(s.substr(start));
    return out;
}

}  // namespace desktest::protocol
