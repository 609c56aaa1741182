#include "store/main_settings.h"

#include "store/texts.h"

#include <algorithm>

namespace store {

namespace {

constexpr const char* S = kMainWindowSection;

// FILEDIA, CMDDIA and PROXYNOTICE go back to AutoCAD as typed: a hand-edited value other than 0 or 1
// would leave AutoCAD at its own question instead of the next prompt.
int readDialogVariable(const base::ProfileDocument& doc, const char* key) {
    const int v = doc.readInteger(S, key, 1);
    return v == 0 ? 0 : 1;
}

// An integer key in [low, high]; anything else reads as the default.
int readBounded(const base::ProfileDocument& doc, const char* key, int def, int low, int high) {
    const int v = doc.readInteger(S, key, def);
    return v < low || v > high ? def : v;
}

int readStepWait(const base::ProfileDocument& doc) {
    return readBounded(doc, "StepWait", EnvironmentSettings{}.stepWait, 1, kMaxStepWait);
}
int readDialogAnswerWait(const base::ProfileDocument& doc) {
    return readBounded(doc, "DialogAnswerWait", EnvironmentSettings{}.dialogAnswerWait, 1,
                       kMaxDialogAnswerWait);
}
int readRestartLimit(const base::ProfileDocument& doc) {
    return readBounded(doc, "RestartLimit", EnvironmentSettings{}.restartLimit, 0, kMaxRestartLimit);
}

// Written only when the value is not what the file already reads as.
void writeIfChanged(base::ProfileDocument& doc, const char* key, int value,
                    int (*read)(const base::ProfileDocument&)) {
    if (read(doc) != value) doc.writeInteger(S, key, value);
}

template <class Choice>
Choice readChoice(const base::ProfileDocument& doc, const char* key, Choice def) {
    return choiceFromNumber<Choice>(doc.readInteger(S, key, numberOf(def)));
}

}  // namespace

MainSettings loadMainSettings(const base::ProfileDocument& doc) {
    const MainSettings d;
    MainSettings s;
    EnvironmentSettings& e = s.env;
    MainControls& c = s.controls;
    // In the file's order; "FONTCONTROL" and "REPLASEFONT" are read after "FIXARCHIVEOPENDIR".
    s.bounds = readWindowBounds(doc, S, d.bounds);
    e.acadExePath = doc.readString(S, "AcadExePath", d.env.acadExePath);
    e.acadArg = doc.readString(S, "AcadArg", d.env.acadArg);
    e.acadPrtDvDir = doc.readString(S, "AcadPrtDvDir", d.env.acadPrtDvDir);
    e.acadPrtStlDir = doc.readString(S, "AcadPrtStlDir", d.env.acadPrtStlDir);
    e.acadCommandWait = doc.readInteger(S, "AcadCommandWait", d.env.acadCommandWait);
    e.fileDia = readDialogVariable(doc, "FileDia");
    e.cmdDia = readDialogVariable(doc, "CmdDia");
    e.proxynotice = readDialogVariable(doc, "Proxynotice");
    c.printMode = readChoice(doc, "PrintMode", d.controls.printMode);
    c.printArea = readChoice(doc, "PrintArea", d.controls.printArea);
    c.scaleCalc = readChoice(doc, "ScaleCalc", d.controls.scaleCalc);
    c.layoutSizeIndex = doc.readInteger(S, "LayoutSizeIndex", d.controls.layoutSizeIndex);
    c.layoutAdjust = doc.readString(S, "LayoutAdjust", d.controls.layoutAdjust);
    c.dimMag = doc.readString(S, "DimMag", d.controls.dimMag);
    s.currentBtnSet = doc.readString(S, "CurrentBtnSet", d.currentBtnSet);
    e.acadClose = doc.readBool(S, "AcadClose", d.env.acadClose);
    c.modelScalePrint = doc.readBool(S, "ModelScalePrint", d.controls.modelScalePrint);
    c.layoutScalePrint = doc.readBool(S, "LayoutScalePrint", d.controls.layoutScalePrint);
    c.fileSort = readChoice(doc, "FileSort", d.controls.fileSort);
    c.modifySave = doc.readBool(S, "ModifySave", d.controls.modifySave);
    s.modeVisible = doc.readBool(S, "ModeVisible", d.modeVisible);
    e.psltscale = doc.readBool(S, "Psltscale", d.env.psltscale);
    e.startWait = doc.readInteger(S, "StartWait", d.env.startWait);
    e.acadAnswerWait = doc.readInteger(S, "AcadAnswerWait", d.env.acadAnswerWait);
    if (e.acadAnswerWait < 1 || e.acadAnswerWait > kMaxAcadAnswerWait)
        e.acadAnswerWait = d.env.acadAnswerWait;
    c.getChildFolder = doc.readBool(S, "GetChildFolder", d.controls.getChildFolder);
    c.dwgChoose = doc.readBool(S, "DwgChoose", d.controls.dwgChoose);
    c.dxfChoose = doc.readBool(S, "DxfChoose", d.controls.dxfChoose);
    e.scaleWarning = doc.readBool(S, "ScaleWarning", d.env.scaleWarning);
    e.fitOffset00 = doc.readBool(S, "FITOFFSET00", d.env.fitOffset00);
    e.onlyPc3 = doc.readBool(S, "ONLYPC3", d.env.onlyPc3);
    c.lzh = doc.readBool(S, "LZH", d.controls.lzh);
    c.zip = doc.readBool(S, "ZIP", d.controls.zip);
    c.unLzhFolder = doc.readBool(S, "UNLZHFOLDER", d.controls.unLzhFolder);
    c.unLzhFolderFix = doc.readBool(S, "UNLZHFOLDERFIX", d.controls.unLzhFolderFix);
    c.unLzhAddFolder = doc.readBool(S, "UNLZHADDFOLDER", d.controls.unLzhAddFolder);
    e.dynStop = doc.readBool(S, "DYNSTOP", d.env.dynStop);
    e.continueOnError = doc.readBool(S, "ContinueOnError", d.env.continueOnError);
    e.stepWait = readStepWait(doc);
    e.dialogAnswerWait = readDialogAnswerWait(doc);
    e.restartLimit = readRestartLimit(doc);
    s.fixArchiveOpenDir = doc.readString(S, "FIXARCHIVEOPENDIR", d.fixArchiveOpenDir);
    c.fontControl = readChoice(doc, "FONTCONTROL", d.controls.fontControl);
    c.replaceFont = doc.readString(S, "REPLASEFONT", d.controls.replaceFont);
    return s;
}

void storeMainSettings(base::ProfileDocument& doc, const MainSettings& s) {
    const EnvironmentSettings& e = s.env;
    const MainControls& c = s.controls;
    writeWindowBounds(doc, S, s.bounds);
    doc.writeString(S, "AcadExePath", e.acadExePath == kNoneValue ? std::string() : e.acadExePath);
    doc.writeString(S, "AcadArg", e.acadArg);
    doc.writeString(S, "AcadPrtDvDir", e.acadPrtDvDir);
    doc.writeString(S, "AcadPrtStlDir", e.acadPrtStlDir);
    doc.writeInteger(S, "AcadCommandWait", e.acadCommandWait);
    doc.writeInteger(S, "FileDia", e.fileDia);
    doc.writeInteger(S, "CmdDia", e.cmdDia);
    doc.writeInteger(S, "Proxynotice", e.proxynotice);
    doc.writeInteger(S, "PrintMode", numberOf(c.printMode));
    doc.writeInteger(S, "PrintArea", numberOf(c.printArea));
    doc.writeInteger(S, "ScaleCalc", numberOf(c.scaleCalc));
    doc.writeInteger(S, "LayoutSizeIndex", c.layoutSizeIndex);
    doc.writeString(S, "LayoutAdjust", c.layoutAdjust);
    doc.writeString(S, "DimMag", c.dimMag);
    doc.writeString(S, "CurrentBtnSet", s.currentBtnSet);
    doc.writeBool(S, "AcadClose", e.acadClose);
    doc.writeBool(S, "ModelScalePrint", c.modelScalePrint);
    doc.writeBool(S, "LayoutScalePrint", c.layoutScalePrint);
    doc.writeInteger(S, "FileSort", numberOf(c.fileSort));
    doc.writeBool(S, "ModifySave", c.modifySave);
    doc.writeBool(S, "ModeVisible", s.modeVisible);
    doc.writeBool(S, "Psltscale", e.psltscale);
    doc.writeInteger(S, "StartWait", e.startWait);
    doc.writeBool(S, "GetChildFolder", c.getChildFolder);
    doc.writeBool(S, "DwgChoose", c.dwgChoose);
    doc.writeBool(S, "DxfChoose", c.dxfChoose);
    doc.writeBool(S, "ScaleWarning", e.scaleWarning);
    doc.writeBool(S, "FITOFFSET00", e.fitOffset00);
    doc.writeBool(S, "ONLYPC3", e.onlyPc3);
    doc.writeBool(S, "LZH", c.lzh);
    doc.writeBool(S, "ZIP", c.zip);
    doc.writeBool(S, "UNLZHFOLDER", c.unLzhFolder);
    doc.writeBool(S, "UNLZHFOLDERFIX", c.unLzhFolderFix);
    doc.writeBool(S, "UNLZHADDFOLDER", c.unLzhAddFolder);
    doc.writeBool(S, "DYNSTOP", e.dynStop);
    doc.writeBool(S, "ContinueOnError", e.continueOnError);
    writeIfChanged(doc, "StepWait", e.stepWait, readStepWait);
    writeIfChanged(doc, "DialogAnswerWait", e.dialogAnswerWait, readDialogAnswerWait);
    writeIfChanged(doc, "RestartLimit", e.restartLimit, readRestartLimit);
    doc.writeInteger(S, "FONTCONTROL", numberOf(c.fontControl));
    doc.writeString(S, "REPLASEFONT", c.replaceFont);
    doc.writeString(S, "FIXARCHIVEOPENDIR", s.fixArchiveOpenDir);
}

MainSettings readMainSettings(const std::filesystem::path& file) {
    return loadMainSettings(base::ProfileFile(file).load());
}

void writeMainSettings(const std::filesystem::path& file, const MainSettings& settings) {
    base::ProfileFile(file).update([&](base::ProfileDocument& doc) { storeMainSettings(doc, settings); });
}

int clampChoice(int stored, int choices) {
    if (stored < 0) return -1;
    return std::min(stored, choices - 1);
}

int comboIndex(int stored, int count) { return stored >= 0 && stored < count ? stored : -1; }

}  // namespace store
