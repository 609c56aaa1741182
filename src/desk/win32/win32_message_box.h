// The message-box port on MessageBoxW.
#pragma once

#include "desk/message_box.h"

namespace desk {

class Win32MessageBoxUi : public MessageBoxUi {
public:
    Answer show(Hwnd owner, const std::string& caption, const std::string& text, Buttons buttons) override;
};

}  // namespace desk
