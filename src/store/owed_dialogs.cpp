#include "store/owed_dialogs.h"

#include "base/numbers.h"
#include "base/profile.h"

namespace store {

namespace {

constexpr const char* S = kDialogsOwedSection;

int readDialogVariable(const base::ProfileDocument& doc, const char* key) {
    return doc.readInteger(S, key, 1) == 0 ? 0 : 1;
}

// DYNMODE's values; anything else would be typed into AutoCAD as a command.
std::optional<std::string> dynModeValue(const std::string& text) {
    const std::optional<int> v = base::tryParseInt(text);
    if (!v || *v < -3 || *v > 3) return std::nullopt;
    return std::to_string(*v);
}

}  // namespace

std::optional<OwedDialogs> readOwedDialogs(const std::filesystem::path& settingsFile) {
    const base::ProfileDocument doc = base::ProfileFile(settingsFile).load();
    if (!doc.hasKey(S, "FILEDIA")) return std::nullopt;
    OwedDialogs owed;
    owed.fileDia = readDialogVariable(doc, "FILEDIA");
    owed.cmdDia = readDialogVariable(doc, "CMDDIA");
    owed.proxyNotice = readDialogVariable(doc, "PROXYNOTICE");
    if (doc.hasKey(S, "DYNMODE")) owed.dynMode = dynModeValue(doc.readString(S, "DYNMODE", ""));
    return owed;
}

void writeOwedDialogs(const std::filesystem::path& settingsFile, const OwedDialogs& owed) {
    base::ProfileFile(settingsFile).update([&](base::ProfileDocument& doc) {
        doc.eraseSection(S);
        doc.writeInteger(S, "FILEDIA", owed.fileDia == 0 ? 0 : 1);
        doc.writeInteger(S, "CMDDIA", owed.cmdDia == 0 ? 0 : 1);
        doc.writeInteger(S, "PROXYNOTICE", owed.proxyNotice == 0 ? 0 : 1);
        if (owed.dynMode)
            if (std::optional<std::string> v = dynModeValue(*owed.dynMode)) doc.writeString(S, "DYNMODE", *v);
    });
}

void clearOwedDialogs(const std::filesystem::path& settingsFile) {
    base::ProfileFile(settingsFile).update([](base::ProfileDocument& doc) { doc.eraseSection(S); });
}

}  // namespace store
