#include "scale/scale_form.h"

#include "base/numbers.h"
#include "base/profile.h"
#include "base/utf8.h"
#include "scale/scale_set.h"
#include "scale/texts.h"
#include "store/paperfile.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace scale {

LimitsCorners limitsCorners(const std::string& paperSize, const LimitsInputs& in) {
    std::size_t x = paperSize.find('x');
    if (x == std::string::npos) throw base::Error(kBadPaperSizeStart + paperSize + kBadPaperSizeEnd);
    double first = base::parseFloat(std::string_view(paperSize).substr(0, x));
    double second = base::parseFloat(std::string_view(paperSize).substr(x + 1));
    // "000x000" stands for no size.
    if (!(first > 0 && second > 0)) throw base::Error(kBadPaperSizeStart + paperSize + kNoPaperAreaEnd);
    // Sizes are written either way round ("297x420", the shipped "420x297").
    double longer = std::max(first, second);
    double shorter = std::min(first, second);
    double width = in.portrait ? shorter : longer;
    double height = in.portrait ? longer : shorter;
    LimitsCorners c{};
    c.originX = base::parseFloat(in.minX);
    c.originY = base::parseFloat(in.minY);
    double numerator = base::parseFloat(in.numerator);
    double denominator = base::parseFloat(in.denominator);
    if (!(numerator > 0 && denominator > 0)) throw base::Error(kScaleNotPositiveText);
    c.cornerX = width * denominator / numerator + c.originX;
    c.cornerY = height * denominator / numerator + c.originY;
    return c;
}

ScaleForm::ScaleForm(ScaleTableRequest& request, desk::Desktop& desk, desk::MessageBoxUi& messageBoxes,
                     ScaleFormView& view, base::WindowPositions* positions)
    : request_(request),
      desk_(desk),
      boxes_(messageBoxes),
      view_(view),
      position_((positions ? *positions : ownPositions_.emplace()).at(request.settingsFile, kWindowSection)) {
}

void ScaleForm::message(const std::string& text) {
    boxes_.show(view_.handle(), kMessageCaption, text, desk::Buttons::Ok);
}

void ScaleForm::SetScaleData() {
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> attention;
    for (const ScaleStruct& s : request_.results) {
        rows.push_back(tableRow(s));
        attention.push_back(!s.ScaleOk);
    }
    view_.setRows(rows, attention);
}

void ScaleForm::LoadPaperSizes() {
    paperSizes_.clear();
    std::vector<std::string> names;
    for (const store::PaperDefinition& d :
         store::readPaperDefinitions(base::ProfileFile(store::paperFilePath(desk_.programFolder())))) {
        names.push_back(d.name);
        paperSizes_.push_back(d.size);
    }
    view_.setPaperSizes(names, names.empty() ? -1 : 0);
}

void ScaleForm::FormShow() {
    LoadPaperSizes();
    view_.setBounds(position_.onShow(view_.bounds()));
    if (!firstShown_) {
        firstShown_ = true;
        base::ProfileDocument doc = base::ProfileFile(request_.settingsFile).load();
        LimitsInputs in;
        int paper = doc.readInteger(kWindowSection, kKeyPaperSize, 0);
        // A stored index beyond the paper definitions leaves the combo box without a selection.
        in.paperIndex = paper >= 0 && paper < static_cast<int>(paperSizes_.size()) ? paper : -1;
        auto number = [&](const char* key, int def) {
            return std::to_string(doc.readInteger(kWindowSection, key, def));
        };
        in.minX = number(kKeyMinX, 0);
        in.minY = number(kKeyMinY, 0);
        in.numerator = number(kKeyNumerator, 1);
        in.denominator = number(kKeyDenominator, 1);
        in.portrait = doc.readInteger(kWindowSection, kKeyPaperDirection, 0) != 0;
        view_.showInputs(in);
    }
    DisableLimitsPanel();
}

void ScaleForm::DisableLimitsPanel() {
    view_.setFileName("");
    view_.setPanelEnabled(false);
}

void ScaleForm::EnableLimitsPanel() { view_.setPanelEnabled(true); }

void ScaleForm::StringGrid1Click(int row) {
    // The drawing in hand stays the one chosen until its setting is done.
    if (busy_) return;
    if (row < 0 || row >= static_cast<int>(request_.results.size())) return;
    selected_ = row;
    view_.setFileName(acad::fileNameOf(request_.results[static_cast<std::size_t>(row)].FileName));
    EnableLimitsPanel();
}

void ScaleForm::CancelBtnClick() { DisableLimitsPanel(); }

void ScaleForm::ScaleSetBtnClick() {
    // One setting at a time: a second press would type a second command stream into AutoCAD.
    if (busy_) return;
    if (!request_.checker.IsAcadAlive()) {
        // Hidden while the box shows: the window stays on top of everything, the box included.
        view_.setVisible(false);
        message(kAcadClosedText);
        view_.setVisible(true);
        return;
    }
    if (selected_ < 0 || selected_ >= static_cast<int>(request_.results.size()) || !request_.limits) return;
    const ScaleStruct& row = request_.results[static_cast<std::size_t>(selected_)];
    // A row without a drawing (nothing was read for it) names nothing to open.
    if (row.FileName.empty()) return message(kNoDrawingInRowText);
    LimitsInputs in = view_.readInputs();
    if (in.paperIndex < 0 || in.paperIndex >= static_cast<int>(paperSizes_.size()))
        throw base::Error(kNoPaperSizeText);
    LimitsCorners c = limitsCorners(paperSizes_[static_cast<std::size_t>(in.paperIndex)], in);

    const int rowIndex = selected_;
    ScaleSet& limits = *request_.limits;
    limits.SetAcadWindows(request_.checker.GetAcadWindows());
    LimitsSetting setting;
    {
        struct Busy {
            ScaleForm& form;
            explicit Busy(ScaleForm& f) : form(f) {
                form.busy_ = true;
                form.view_.setBusy(true);
            }
            ~Busy() {
                form.busy_ = false;
                form.view_.setBusy(false);
            }
        } busy(*this);
        setting = limits.SetLimits(row.FileName, request_.values, c.originX, c.originY, c.cornerX, c.cornerY,
                                   view_.handle(), request_.progress);
    }
    DisableLimitsPanel();
    if (setting.opened) showSetting(rowIndex, c, setting);
}

namespace {}  // namespace

bool sameAsShown(std::string_view shown, double sent) {
    std::optional<double> held = base::tryParseFloat(shown);
    if (!held) return false;
    // AutoCAD shows the limits rounded to its own number of decimals (LUPREC).
    std::size_t dot = shown.find('.');
    int decimals = 0;
    if (dot != std::string_view::npos)
        while (dot + 1 + decimals < shown.size() && shown[dot + 1 + decimals] >= '0' &&
               shown[dot + 1 + decimals] <= '9')
            ++decimals;
    const double half = 0.5 * std::pow(10.0, -decimals);
    return std::fabs(*held - sent) <= half * (1 + 1e-9) + std::fabs(sent) * 1e-12;
}

bool sameLimits(const std::string& shown, double sentX, double sentY) {
    std::size_t comma = shown.find(',');
    if (comma == std::string::npos) return false;
    return sameAsShown(base::trim(std::string_view(shown).substr(0, comma)), sentX) &&
           sameAsShown(base::trim(std::string_view(shown).substr(comma + 1)), sentY);
}

void ScaleForm::showSetting(int rowIndex, const LimitsCorners& c, const LimitsSetting& setting) {
    ScaleStruct& row = request_.results[static_cast<std::size_t>(rowIndex)];
    const std::string fileName = acad::fileNameOf(row.FileName);
    const LimitsAnswer& held = setting.held;
    std::string told;
    auto lower = parsePoint(held.min);
    auto upper = parsePoint(held.max);
    if (setting.skipped == LimitsSkip::Layout) {
        fillMarker(row, kLayoutNotSetMarker);
        row.LimMin.clear();
        row.LimMax.clear();
        row.ScaleOk = false;
        told = fileName + kLimitsLayoutSkippedEnd;
    } else if (setting.skipped == LimitsSkip::NoAnswer) {
        // The row keeps what it showed: nothing was changed.
        row.ScaleOk = false;
        told = fileName + kLimitsSpaceUnknownEnd;
    } else if (held.kind == LimitsAnswer::Kind::Layout) {
        fillMarker(row, kLayoutMarker);
        row.LimMin.clear();
        row.LimMax.clear();
        row.ScaleOk = false;
        told = fileName + kLimitsInLayoutEnd;
    } else if (held.kind == LimitsAnswer::Kind::NoAnswer || !lower || !upper) {
        // The row keeps what it showed; what AutoCAD holds is not known.
        row.ScaleOk = false;
        told = fileName + kLimitsNoAnswerEnd;
    } else if (sameLimits(held.min, c.originX, c.originY) && sameLimits(held.max, c.cornerX, c.cornerY)) {
        fillScales(row, std::hypot(c.cornerX - c.originX, c.cornerY - c.originY));
        row.LimMin = pointText(c.originX, c.originY);
        row.LimMax = pointText(c.cornerX, c.cornerY);
        row.ScaleOk = setting.saved;
        if (!setting.saveAsked) told = fileName + kLimitsNotSavedEnd;
        else if (!setting.saved) told = fileName + kLimitsSaveFailedEnd;
    } else {
        fillFromLimits(row, lower->first, lower->second, upper->first, upper->second);
        row.LimMin = held.min;
        row.LimMax = held.max;
        row.ScaleOk = false;
        told = fileName + kLimitsDifferStart + pointText(c.originX, c.originY) + " - " +
               pointText(c.cornerX, c.cornerY) + kLimitsDifferHeld + held.min + " - " + held.max +
               kLimitsDifferEnd;
    }
    view_.setRow(rowIndex, tableRow(row), !row.ScaleOk);
    if (!told.empty()) message(told);
}

void ScaleForm::CloseBtnClick() {
    if (request_.checker.IsAcadAlive()) {
        request_.checker.QuitAcad();
        desk_.sleep(kQuitWaitMs);
    }
    view_.close();
}

void ScaleForm::FormClose() {
    const base::WindowBounds bounds = view_.bounds();
    const LimitsInputs in = view_.readInputs();
    // The place and the panel's values in one write of the settings file.
    base::ProfileFile(request_.settingsFile).update([&](base::ProfileDocument& doc) {
        position_.onClose(bounds, doc);
        doc.writeInteger(kWindowSection, kKeyPaperSize, in.paperIndex);
        // A field that holds no integer (an origin of 0.5 serves a setting well) keeps the stored
        // value: the window closes all the same, AutoCAD may already have been quit.
        auto store = [&](const char* key, const std::string& field) {
            if (std::optional<int> n = base::tryParseInt(field)) doc.writeInteger(kWindowSection, key, *n);
        };
        store(kKeyMinX, in.minX);
        store(kKeyMinY, in.minY);
        store(kKeyNumerator, in.numerator);
        store(kKeyDenominator, in.denominator);
        doc.writeInteger(kWindowSection, kKeyPaperDirection, in.portrait ? 1 : 0);
    });
}

}  // namespace scale
