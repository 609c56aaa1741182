#include "acadsim/engine/plotfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "acadsim/engine/texts.h"

namespace acadsim {

namespace {

constexpr double kPi = std::numbers::pi;

struct Box {
    XY min{1e300, 1e300}, max{-1e300, -1e300};
    bool empty() const { return min.x > max.x; }
    void add(XY p) {
        min.x = std::min(min.x, p.x);
        min.y = std::min(min.y, p.y);
        max.x = std::max(max.x, p.x);
        max.y = std::max(max.y, p.y);
    }
};

// Points along an arc, counter-clockwise from a0 to a1 (radians).
void arcPoints(XY c, double r, double a0, double a1, std::vector<XY>& out) {
    int n = std::max(4, static_cast<int>(std::ceil(std::fabs(a1 - a0) / (kPi / 36))));
    for (int i = 0; i <= n; ++i) {
        double a = a0 + (a1 - a0) * i / n;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
}

// Every entity as polylines (lists of points), arcs flattened.
std::vector<std::vector<XY>> strokes(const Entity& e) {
    std::vector<std::vector<XY>> out(1);
    std::vector<XY>& s = out.front();
    switch (e.kind) {
        case Entity::Kind::Line: s = {e.a, e.b}; break;
        case Entity::Kind::Circle: arcPoints(e.a, e.radius, 0, 2 * kPi, s); break;
        case Entity::Kind::Arc: {
            double a0 = e.startDeg * kPi / 180, a1 = e.endDeg * kPi / 180;
            while (a1 <= a0) a1 += 2 * kPi;
            arcPoints(e.a, e.radius, a0, a1, s);
            break;
        }
        case Entity::Kind::Polyline: {
            std::size_t n = e.points.size();
            std::size_t segments = e.closed ? n : (n == 0 ? 0 : n - 1);
            if (n > 0) s.push_back(e.points[0]);
            for (std::size_t i = 0; i < segments; ++i) {
                XY p0 = e.points[i], p1 = e.points[(i + 1) % n];
                double bulge = i < e.bulges.size() ? e.bulges[i] : 0;
                double dx = p1.x - p0.x, dy = p1.y - p0.y, chord = std::hypot(dx, dy);
                if (bulge == 0 || chord == 0) {
                    s.push_back(p1);
                    continue;
                }
                // Included angle 4*atan(bulge), counter-clockwise when positive; the centre lies on
                // the chord's normal, (chord / 2) / tan(angle / 2) from its midpoint.
                double theta = 4 * std::atan(bulge);
                double k = 1 / (2 * std::tan(theta / 2));
                XY c{(p0.x + p1.x) / 2 - dy * k, (p0.y + p1.y) / 2 + dx * k};
                double r = std::hypot(p0.x - c.x, p0.y - c.y);
                double a0 = std::atan2(p0.y - c.y, p0.x - c.x);
                std::vector<XY> arc;
                arcPoints(c, r, a0, a0 + theta, arc);
                s.insert(s.end(), arc.begin() + 1, arc.end());
            }
            break;
        }
    }
    return out;
}

Box extents(const std::vector<Entity>& entities) {
    Box b;
    for (const Entity& e : entities)
        for (const auto& s : strokes(e))
            for (XY p : s) b.add(p);
    return b;
}

std::string pdfText(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = utf8SequenceLength(utf8, i);
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (n == 1 && c < 0x80) {
            if (c == '(' || c == ')' || c == '\\') out += '\\';
            out += c >= 0x20 ? static_cast<char>(c) : ' ';
        } else {
            unsigned cp = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
            for (std::size_t k = 1; k < n; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\\\u%04X", cp);
            out += buf;
        }
        i += n;
    }
    return out;
}

// UTF-16BE hex string with BOM, for the document information.
std::string pdfHexUtf16(std::string_view utf8) {
    std::string out = "<FEFF";
    auto hex = [&](unsigned v) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04X", v);
        out += buf;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = utf8SequenceLength(utf8, i);
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            hex(0xD800 + (cp >> 10));
            hex(0xDC00 + (cp & 0x3FF));
        } else {
            hex(cp);
        }
        i += n;
    }
    return out + ">";
}

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

std::string scaleText(const PlotChoice& c) {
    return c.fit ? "fit" : formatShort(c.scalePaper) + ":" + formatShort(c.scaleDrawing);
}

std::string areaText(const PlotChoice& c) {
    switch (c.area) {
        case PlotArea::Display: return "display";
        case PlotArea::Extents: return "extents";
        case PlotArea::Limits: return "limits";
        case PlotArea::Layout: return "layout";
        case PlotArea::Window:
            return "window " + formatShort(c.windowA.x) + "," + formatShort(c.windowA.y) + " " +
                   formatShort(c.windowB.x) + "," + formatShort(c.windowB.y);
    }
    return {};
}

std::string offsetText(const PlotChoice& c) {
    return c.center ? "center" : formatShort(c.offset.x) + "," + formatShort(c.offset.y);
}

XY PlotSheet::toSheet(XY p) const {
    XY s{(p.x - areaMin.x) * mmPerUnit + shiftMm.x, (p.y - areaMin.y) * mmPerUnit + shiftMm.y};
    return upsideDown ? XY{widthMm - s.x, heightMm - s.y} : s;
}

PlotSheet makeSheet(const Drawing& d, const PlotChoice& c, const Paper& paper) {
    PlotSheet sheet;
    double longSide = std::max(paper.widthMm, paper.heightMm),
           shortSide = std::min(paper.widthMm, paper.heightMm);
    sheet.widthMm = c.portrait ? shortSide : longSide;
    sheet.heightMm = c.portrait ? longSide : shortSide;
    sheet.upsideDown = c.upsideDown;

    const bool model = equalsNoCase(c.layout, kModel);
    for (const Entity& e : d.entities)
        if (equalsNoCase(e.layout, c.layout)) sheet.entities.push_back(e);
    // A layout with nothing of its own shows model space, as through one viewport.
    bool borrowed = !model && sheet.entities.empty();
    if (borrowed)
        for (const Entity& e : d.entities)
            if (equalsNoCase(e.layout, kModel)) sheet.entities.push_back(e);

    const Layout* layout = d.findLayout(c.layout);
    Box limits;
    limits.add(model || !layout ? d.limMin : layout->limMin);
    limits.add(model || !layout ? d.limMax : layout->limMax);
    Box ext = extents(sheet.entities);
    if (ext.empty()) ext = limits;

    Box area;
    switch (c.area) {
        case PlotArea::Display:
        case PlotArea::Extents: area = ext; break;
        case PlotArea::Limits: area = limits; break;
        case PlotArea::Layout: area = borrowed ? ext : limits; break;
        case PlotArea::Window:
            area.add(c.windowA);
            area.add(c.windowB);
            if (area.max.x - area.min.x <= 0 || area.max.y - area.min.y <= 0) area = ext;
            break;
    }
    double aw = std::max(area.max.x - area.min.x, 1e-9), ah = std::max(area.max.y - area.min.y, 1e-9);
    double unit = c.inches ? 25.4 : 1.0;
    sheet.mmPerUnit = c.fit || c.scaleDrawing <= 0 ? std::min(sheet.widthMm / aw, sheet.heightMm / ah)
                                                   : unit * c.scalePaper / c.scaleDrawing;
    sheet.areaMin = area.min;
    if (c.center)
        sheet.shiftMm = {(sheet.widthMm - aw * sheet.mmPerUnit) / 2,
                         (sheet.heightMm - ah * sheet.mmPerUnit) / 2};
    else sheet.shiftMm = {c.offset.x * unit, c.offset.y * unit};
    return sheet;
}

std::string renderPdf(const PlotSheet& sheet, const std::string& title) {
    const double pt = 72.0 / 25.4;
    const double w = sheet.widthMm * pt, h = sheet.heightMm * pt;

    std::string content = "q\n0 0 " + num(w) + " " + num(h) + " re W n\n0.3 w 0 0 0 RG 1 J 1 j\n";
    for (const Entity& e : sheet.entities) {
        for (const auto& stroke : strokes(e)) {
            if (stroke.size() < 2) continue;
            for (std::size_t i = 0; i < stroke.size(); ++i) {
                XY p = sheet.toSheet(stroke[i]);
                content += num(p.x * pt) + " " + num(p.y * pt) + (i == 0 ? " m\n" : " l\n");
            }
            content += "S\n";
        }
    }
    content += "Q\nBT /F1 8 Tf 10 TL " + num(5 * pt) + " " + num(h - 5 * pt - 8) + " Td\n";
    for (const std::string& label : sheet.labels) {
        content += '(';
        content += pdfText(label);
        content += ") Tj T*\n";
    }
    content += "ET\n";

    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + num(w) + " " + num(h) +
            "] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Title " + pdfHexUtf16(title) + " /Producer (acadsim) >>",
    };
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t off : offsets) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", off);
        pdf += buf;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string renderDescription(const PlotSheet& sheet) {
    std::string out = "acadsim plot\r\n";
    for (const std::string& label : sheet.labels) out += label + "\r\n";
    out += "sheet: " + formatShort(sheet.widthMm) + " x " + formatShort(sheet.heightMm) + " mm\r\n";
    out += "entities: " + std::to_string(sheet.entities.size()) + "\r\n";
    return out;
}

}  // namespace acadsim
