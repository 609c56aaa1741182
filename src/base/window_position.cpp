#include "base/window_position.h"

#include <utility>

namespace base {

WindowBounds readWindowBounds(const ProfileDocument& doc, std::string_view section,
                              const WindowBounds& defaults) {
    WindowBounds b;
    b.top = doc.readInteger(section, kTopKey, defaults.top);
    b.left = doc.readInteger(section, kLeftKey, defaults.left);
    b.width = doc.readInteger(section, kWidthKey, defaults.width);
    b.height = doc.readInteger(section, kHeightKey, defaults.height);
    return b;
}

void writeWindowBounds(ProfileDocument& doc, std::string_view section, const WindowBounds& bounds) {
    doc.writeInteger(section, kTopKey, bounds.top);
    doc.writeInteger(section, kLeftKey, bounds.left);
    doc.writeInteger(section, kWidthKey, bounds.width);
    doc.writeInteger(section, kHeightKey, bounds.height);
}

WindowBounds loadWindowBounds(const std::filesystem::path& settingsFile, std::string_view section,
                              const WindowBounds& defaults) {
    return readWindowBounds(ProfileFile(settingsFile).load(), section, defaults);
}

void storeWindowBounds(const std::filesystem::path& settingsFile, std::string_view section,
                       const WindowBounds& bounds) {
    ProfileFile(settingsFile).update([&](ProfileDocument& doc) { writeWindowBounds(doc, section, bounds); });
}

WindowPosition::WindowPosition(std::filesystem::path settingsFile, std::string section)
    : settingsFile_(std::move(settingsFile)), section_(std::move(section)) {}

WindowBounds WindowPosition::onShow(const WindowBounds& designed) {
    if (!last_) last_ = loadWindowBounds(settingsFile_, section_, designed);
    return *last_;
}

void WindowPosition::onClose(const WindowBounds& bounds) {
    last_ = bounds;
    storeWindowBounds(settingsFile_, section_, bounds);
}

void WindowPosition::onClose(const WindowBounds& bounds, ProfileDocument& doc) {
    last_ = bounds;
    writeWindowBounds(doc, section_, bounds);
}

WindowPosition& WindowPositions::at(const std::filesystem::path& settingsFile, const std::string& section) {
    auto key = std::make_pair(settingsFile, section);
    auto it = positions_.find(key);
    if (it == positions_.end()) it = positions_.emplace(key, WindowPosition(settingsFile, section)).first;
    return it->second;
}

}  // namespace base
