// The one error type of the system: it carries the text shown to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace base {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& userText) : std::runtime_error(userText) {}
    std::string text() const { return what(); }
};

}  // namespace base
