#include "desk/guarded.h"

#include "base/cp932.h"
#include "base/error.h"
#include "base/utf8.h"

#include <exception>
#include <new>

namespace desk {

std::string currentErrorText() {
    try {
        throw;
    } catch (const base::Error& e) {
        return e.text();
    } catch (const std::bad_alloc&) {
        return kOutOfMemoryText;
    } catch (const std::exception& e) {
        std::string text = e.what();
        if (text.empty()) return kUnexpectedErrorText;
        return base::isValidUtf8(text) ? text : base::fromCp932(text);
    } catch (...) {
        return kUnexpectedErrorText;
    }
}

void reportCurrentError(MessageBoxUi& ui, Hwnd owner, const std::string& caption) noexcept {
    try {
        ui.show(owner, caption, currentErrorText(), Buttons::Ok);
    } catch (...) {
        // Nothing more can be told; the handler has ended and the program goes on.
    }
}

}  // namespace desk
