#include "mainwin/window_position.h"

#include <utility>

namespace mainwin {

WindowBounds readWindowBounds(const base::ProfileDocument& doc, std::string_view section,
                              const WindowBounds& defaults) {
    WindowBounds b;
    b.top = doc.readInteger(section, kTopKey, defaults.top);
    b.left = doc.readInteger(section, kLeftKey, defaults.left);
    b.width = doc.readInteger(section, kWidthKey, defaults.width);
    b.height = doc.readInteger(section, kHeightKey, defaults.height);
    return b;
}

void writeWindowBounds(base::ProfileDocument& doc, std::string_view section, const WindowBounds& bounds) {
    doc.writeInteger(section, kTopKey, bounds.top);
    doc.writeInteger(section, kLeftKey, bounds.left);
    doc.writeInteger(section, kWidthKey, bounds.width);
    doc.writeInteger(section, kHeightKey, bounds.height);
}

WindowPosition::WindowPosition(std::filesystem::path settingsFile, std::string section)
    : settingsFile_(std::move(settingsFile)), section_(std::move(section)) {}

std::optional<WindowBounds> WindowPosition::onShow(const WindowBounds& designed) {
    if (shown_) return std::nullopt;
    shown_ = true;
    return readWindowBounds(base::ProfileFile(settingsFile_).load(), section_, designed);
}

void WindowPosition::onClose(const WindowBounds& bounds) const {
    base::ProfileFile(settingsFile_).update([&](base::ProfileDocument& doc) { writeWindowBounds(doc, section_, bounds); });
}

}  // namespace mainwin
