#include "plot/profile.h"

#include "base/utf8.h"

#include <utility>

namespace plot {

namespace {

std::string readOrDefault(const base::ProfileDocument& doc, std::string_view section, const char* key,
                          const char* def) {
    std::string value = doc.readString(section, key, def);
    return value.empty() ? def : value;
}

bool readFlag(const base::ProfileDocument& doc, std::string_view section, const char* key, bool def) {
    return doc.readInteger(section, key, def ? 1 : 0) == 1;
}

}  // namespace

bool isNone(std::string_view value) { return base::equalsNoCase(base::trim(value), kNone); }

std::string noneAsNone(std::string value) { return isNone(value) ? std::string(kNone) : std::move(value); }

PlotProfile loadPlotProfile(const base::ProfileDocument& doc, std::string_view section) {
    PlotProfile p;
    p.userName = readOrDefault(doc, section, kKeyUserName, kDefaultUserName);
    p.printDevice = readOrDefault(doc, section, kKeyPrintDevice, kNone);
    p.printStyle = readOrDefault(doc, section, kKeyPrintStyle, kNone);
    p.paperName = readOrDefault(doc, section, kKeyPaperName, kNone);
    if (!p.paperName.empty() && p.paperName.front() == '"') p.paperName.erase(0, 1);
    if (!p.paperName.empty() && p.paperName.back() == '"') p.paperName.pop_back();
    p.printDevice = noneAsNone(std::move(p.printDevice));
    p.printStyle = noneAsNone(std::move(p.printStyle));
    p.paperName = noneAsNone(std::move(p.paperName));
    p.available = readFlag(doc, section, kKeyAvailable, true);
    p.filePlot = readFlag(doc, section, kKeyFilePlot, false);
    p.pageStop = readFlag(doc, section, kKeyPageStop, false);
    p.centerPrint = readFlag(doc, section, kKeyCenterPrint, false);
    p.pdfPrint = readFlag(doc, section, kKeyPdfPrint, false);
    p.paperSize = readOrDefault(doc, section, kKeyPaperSize, store::kNoPaperSize);
    p.paperDirection = doc.readInteger(section, kKeyPaperDirection, 0);
    p.offsetX = doc.readString(section, kKeyOffsetX, kDefaultOffset);
    p.offsetY = doc.readString(section, kKeyOffsetY, kDefaultOffset);
    return p;
}

void storePlotProfile(base::ProfileDocument& doc, std::string_view section, const PlotProfile& p) {
    doc.writeString(section, kKeyUserName, p.userName);
    doc.writeString(section, kKeyPrintDevice, p.printDevice);
    doc.writeString(section, kKeyPrintStyle, p.printStyle);
    doc.writeString(section, kKeyPaperName, "\"" + p.paperName + "\"");
    doc.writeInteger(section, kKeyAvailable, p.available ? 1 : 0);
    doc.writeInteger(section, kKeyFilePlot, p.filePlot ? 1 : 0);
    doc.writeInteger(section, kKeyPageStop, p.pageStop ? 1 : 0);
    doc.writeInteger(section, kKeyCenterPrint, p.centerPrint ? 1 : 0);
    doc.writeInteger(section, kKeyPdfPrint, p.pdfPrint ? 1 : 0);
    doc.writeString(section, kKeyPaperSize, p.paperSize);
    doc.writeInteger(section, kKeyPaperDirection, p.paperDirection);
    doc.writeString(section, kKeyOffsetX, p.offsetX);
    doc.writeString(section, kKeyOffsetY, p.offsetY);
}

}  // namespace plot
