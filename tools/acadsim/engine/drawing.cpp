#include "acadsim/engine/drawing.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "acadsim/engine/texts.h"

namespace acadsim {

namespace {

struct Group {
    int code;
    std::string value;
};

// One DXF record: a group 0 and the groups up to the next group 0.
struct Record {
    std::string type;
    std::vector<Group> groups;

    const std::string* first(int code) const {
        for (const Group& g : groups)
            if (g.code == code) return &g.value;
        return nullptr;
    }
};

std::optional<std::vector<Record>> readRecords(std::string_view bytes) {
    std::string text = decodeUtf8OrCp932(bytes);
    std::vector<std::string> lines = split(text, '\n');
    for (std::string& l : lines)
        if (!l.empty() && l.back() == '\r') l.pop_back();
    while (!lines.empty() && trim(lines.back()).empty()) lines.pop_back();

    std::vector<Record> records;
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        auto code = parseInteger(lines[i]);
        if (!code) return std::nullopt;
        if (i + 1 >= lines.size()) break;  // a code without its value at the very end
        const std::string& value = lines[i + 1];
        if (*code == 999) continue;  // comment
        if (*code == 0) {
            records.push_back({trim(value), {}});
        } else {
            if (records.empty()) return std::nullopt;
            records.back().groups.push_back({static_cast<int>(*code), value});
        }
    }
    if (records.empty() || records.front().type != "SECTION") return std::nullopt;
    return records;
}

double number(const std::string& v, double fallback) { return parseNumber(v).value_or(fallback); }

void readHeader(const Record& section, Drawing& d) {
    std::string var;
    for (const Group& g : section.groups) {
        if (g.code == 9) {
            var = upperAscii(trim(g.value));
            continue;
        }
        XY* point = var == "$LIMMIN" ? &d.limMin : var == "$LIMMAX" ? &d.limMax : nullptr;
        if (point && g.code == 10) point->x = number(g.value, point->x);
        if (point && g.code == 20) point->y = number(g.value, point->y);
        if (var == "$DIMSCALE" && g.code == 40) d.dimScale = number(g.value, d.dimScale);
        if (var == "$TILEMODE" && g.code == 70) d.modelCurrent = parseInteger(g.value).value_or(1) != 0;
    }
}

TextStyle readStyle(const Record& r) {
    TextStyle s;
    for (const Group& g : r.groups) {
        if (g.code == 2) s.name = trim(g.value);
        if (g.code == 3) s.font = trim(g.value);
        if (g.code == 4) s.bigFont = trim(g.value);
        if (g.code == 70) s.isShape = (parseInteger(g.value).value_or(0) & 1) != 0;
    }
    return s;
}

struct RawLayout {
    Layout layout;
    std::string blockHandle;
};

RawLayout readLayout(const Record& r) {
    RawLayout raw;
    Layout& l = raw.layout;
    bool layoutPart = false, sawLayoutMarker = false;
    long flags = 0, standardScale = -1;
    bool haveScale = false;
    std::string lastName, lastHandle;
    for (const Group& g : r.groups) {
        if (g.code == 100) {
            layoutPart = trim(g.value) == "AcDbLayout";
            sawLayoutMarker = sawLayoutMarker || layoutPart;
            continue;
        }
        switch (g.code) {
            case 1:
                if (layoutPart) l.name = trim(g.value);
                lastName = trim(g.value);
                break;
            case 2: {
                std::string dev = trim(g.value);
                l.plot.device = dev.empty() || equalsNoCase(dev, "none_device") ? "なし" : dev;
                break;
            }
            case 4: l.plot.paper = trim(g.value); break;
            case 7: l.plot.styleTable = trim(g.value).empty() ? "なし" : trim(g.value); break;
            case 142:
                l.plot.paperUnits = number(g.value, 1);
                haveScale = true;
                break;
            case 143:
                l.plot.drawingUnits = number(g.value, 1);
                haveScale = true;
                break;
            case 70:
                if (!layoutPart) flags = parseInteger(g.value).value_or(0);
                break;
            case 75: standardScale = parseInteger(g.value).value_or(-1); break;
            case 71: l.tabOrder = static_cast<int>(parseInteger(g.value).value_or(0)); break;
            case 10: l.limMin.x = number(g.value, l.limMin.x); break;
            case 20: l.limMin.y = number(g.value, l.limMin.y); break;
            case 11: l.limMax.x = number(g.value, l.limMax.x); break;
            case 21: l.limMax.y = number(g.value, l.limMax.y); break;
            case 330:
                if (layoutPart) raw.blockHandle = trim(g.value);
                lastHandle = trim(g.value);
                break;
            default: break;
        }
    }
    if (!sawLayoutMarker) {
        l.name = lastName;
        raw.blockHandle = lastHandle;
    }
    if (((flags & 16) != 0 && standardScale == 0) ||
        (haveScale && (l.plot.paperUnits <= 0 || l.plot.drawingUnits <= 0))) {
        l.plot.fit = true;
        l.plot.paperUnits = l.plot.drawingUnits = 1;
    }
    return raw;
}

// Reads the common parts of an entity record; the caller fills its geometry.
struct EntityPlace {
    bool paper = false;
    std::string layout;
};

EntityPlace placeOf(const Record& r) {
    EntityPlace p;
    for (const Group& g : r.groups) {
        if (g.code == 67) p.paper = parseInteger(g.value).value_or(0) == 1;
        if (g.code == 410) p.layout = trim(g.value);
    }
    return p;
}

std::optional<Entity> readSimpleEntity(const Record& r) {
    Entity e;
    if (r.type == "LINE") e.kind = Entity::Kind::Line;
    else if (r.type == "ARC") e.kind = Entity::Kind::Arc;
    else if (r.type == "CIRCLE") e.kind = Entity::Kind::Circle;
    else if (r.type == "LWPOLYLINE") e.kind = Entity::Kind::Polyline;
    else return std::nullopt;
    for (const Group& g : r.groups) {
        double v = number(g.value, 0);
        if (e.kind == Entity::Kind::Polyline) {
            if (g.code == 10) {
                e.points.push_back({v, 0});
                e.bulges.push_back(0);
            }
            if (g.code == 20 && !e.points.empty()) e.points.back().y = v;
            if (g.code == 42 && !e.bulges.empty()) e.bulges.back() = v;
            if (g.code == 70) e.closed = (parseInteger(g.value).value_or(0) & 1) != 0;
            continue;
        }
        switch (g.code) {
            case 10: e.a.x = v; break;
            case 20: e.a.y = v; break;
            case 11: e.b.x = v; break;
            case 21: e.b.y = v; break;
            case 40: e.radius = v; break;
            case 50: e.startDeg = v; break;
            case 51: e.endDeg = v; break;
            default: break;
        }
    }
    return e;
}

Layout defaultLayout(std::string name, int tab) {
    Layout l;
    l.name = std::move(name);
    l.tabOrder = tab;
    return l;
}

// An entity as read, before it is given to a layout.
struct PlacedEntity {
    Entity entity;
    EntityPlace place;
    std::string block;  // the *Paper_Space block that holds it; empty in ENTITIES
};

// What the records hold beside the header and the text styles.
struct DxfContent {
    std::map<std::string, std::string> blockRecords;  // handle (upper case) -> name
    std::vector<RawLayout> layouts;
    std::vector<PlacedEntity> entities;
};

bool isPaperSpaceBlock(const std::string& block) {
    return block.size() >= 12 && equalsNoCase(block.substr(0, 12), "*Paper_Space");
}

// A POLYLINE at records[i] and its VERTEX records; `i` is left on the last record that belongs to
// it (its SEQEND).
Entity readPolyline(const std::vector<Record>& records, std::size_t& i) {
    Entity e;
    e.kind = Entity::Kind::Polyline;
    if (const std::string* f = records[i].first(70)) e.closed = (parseInteger(*f).value_or(0) & 1) != 0;
    for (++i; i < records.size() && records[i].type == "VERTEX"; ++i) {
        XY p;
        double bulge = 0;
        for (const Group& g : records[i].groups) {
            if (g.code == 10) p.x = number(g.value, 0);
            if (g.code == 20) p.y = number(g.value, 0);
            if (g.code == 42) bulge = number(g.value, 0);
        }
        e.points.push_back(p);
        e.bulges.push_back(bulge);
    }
    if (i < records.size() && records[i].type != "SEQEND") --i;  // not ours: read it again
    return e;
}

// A record of ENTITIES or BLOCKS at records[i]; `block` is the block being read.
void readEntityRecord(const std::vector<Record>& records, std::size_t& i, const std::string& section,
                      std::string& block, std::vector<PlacedEntity>& out) {
    const Record& r = records[i];
    if (r.type == "BLOCK") {
        const std::string* n = r.first(2);
        block = n ? trim(*n) : "";
        return;
    }
    if (r.type == "ENDBLK") {
        block.clear();
        return;
    }
    if (section == "BLOCKS" && !isPaperSpaceBlock(block)) return;
    EntityPlace place = placeOf(r);
    std::string owner = section == "BLOCKS" ? block : "";
    if (r.type == "POLYLINE") {
        Entity e = readPolyline(records, i);
        out.push_back({e, place, owner});
    } else if (auto e = readSimpleEntity(r)) {
        out.push_back({*e, place, owner});
    }
}

// One pass over the records: the header and the text styles go into `d`, the rest is returned.
DxfContent readContent(const std::vector<Record>& records, Drawing& d) {
    DxfContent c;
    std::string section, block;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        if (r.type == "SECTION") {
            const std::string* name = r.first(2);
            section = name ? upperAscii(trim(*name)) : "";
            if (section == "HEADER") readHeader(r, d);
        } else if (r.type == "ENDSEC") {
            section.clear();
        } else if (section == "TABLES") {
            if (r.type == "STYLE") d.styles.push_back(readStyle(r));
            const std::string* h = r.first(5);
            const std::string* n = r.first(2);
            if (r.type == "BLOCK_RECORD" && h && n) c.blockRecords[upperAscii(trim(*h))] = trim(*n);
        } else if (section == "OBJECTS") {
            if (r.type == "LAYOUT") c.layouts.push_back(readLayout(r));
        } else if (section == "ENTITIES" || section == "BLOCKS") {
            readEntityRecord(records, i, section, block, c.entities);
        }
    }
    return c;
}

// The layouts: Model first, then by tab order; the active one is the owner of *Paper_Space.
void arrangeLayouts(Drawing& d, const DxfContent& c) {
    std::string activeFromBlocks;
    for (const RawLayout& rl : c.layouts) {
        if (rl.layout.name.empty()) continue;
        auto it = c.blockRecords.find(upperAscii(rl.blockHandle));
        if (it != c.blockRecords.end() && equalsNoCase(it->second, "*Paper_Space"))
            activeFromBlocks = rl.layout.name;
        if (!d.findLayout(rl.layout.name)) d.layouts.push_back(rl.layout);
    }
    if (d.layouts.empty()) {
        d.layouts = {defaultLayout("Layout1", 1), defaultLayout("Layout2", 2)};
    }
    std::stable_sort(d.layouts.begin(), d.layouts.end(), [](const Layout& a, const Layout& b) {
        bool am = equalsNoCase(a.name, kModel), bm = equalsNoCase(b.name, kModel);
        if (am != bm) return am;
        return a.tabOrder < b.tabOrder;
    });
    if (!equalsNoCase(d.layouts.front().name, kModel))
        d.layouts.insert(d.layouts.begin(), defaultLayout(kModel, 0));
    d.layouts.front().name = kModel;
    d.activeLayout = activeFromBlocks;
    if (d.activeLayout.empty() && d.layouts.size() > 1) d.activeLayout = d.layouts[1].name;
    if (d.layouts.size() == 1) d.modelCurrent = true;  // nothing else to show
}

// Which space each entity belongs to; an entity of a block that no layout owns is dropped.
void placeEntities(Drawing& d, std::vector<PlacedEntity>& placed) {
    for (PlacedEntity& p : placed) {
        if (!p.block.empty()) {
            p.entity.layout.clear();
            for (const Layout& l : d.layouts)
                if (equalsNoCase(d.blockName(l), p.block)) p.entity.layout = l.name;
            if (p.entity.layout.empty()) continue;
        } else if (p.place.paper) {
            const Layout* l = p.place.layout.empty() ? nullptr : d.findLayout(p.place.layout);
            p.entity.layout = l ? l->name : d.activeLayout;
        } else {
            p.entity.layout = kModel;
        }
        d.entities.push_back(std::move(p.entity));
    }
}

}  // namespace

std::string Drawing::name() const { return pathToUtf8(path.filename()); }

Layout* Drawing::findLayout(std::string_view n) {
    for (Layout& l : layouts)
        if (equalsNoCase(l.name, n)) return &l;
    return nullptr;
}

const Layout* Drawing::findLayout(std::string_view n) const {
    return const_cast<Drawing*>(this)->findLayout(n);
}

std::string Drawing::blockName(const Layout& layout) const {
    if (equalsNoCase(layout.name, kModel)) return "*Model_Space";
    if (equalsNoCase(layout.name, activeLayout)) return "*Paper_Space";
    int n = 0;
    for (const Layout& l : layouts) {
        if (&l == &layout) break;
        if (!equalsNoCase(l.name, kModel) && !equalsNoCase(l.name, activeLayout)) ++n;
    }
    return "*Paper_Space" + std::to_string(n);
}

Drawing emptyDrawing(const std::filesystem::path& path) {
    Drawing d;
    d.path = path;
    d.layouts = {defaultLayout(kModel, 0), defaultLayout("Layout1", 1), defaultLayout("Layout2", 2)};
    d.activeLayout = "Layout1";
    return d;
}

std::optional<Drawing> parseDxf(std::string_view bytes) {
    auto records = readRecords(bytes);
    if (!records) return std::nullopt;
    Drawing d;
    DxfContent content = readContent(*records, d);
    arrangeLayouts(d, content);
    placeEntities(d, content.entities);
    return d;
}

std::optional<Drawing> loadDrawing(const std::filesystem::path& path) {
    auto bytes = readFileBytes(path);
    if (!bytes) return std::nullopt;
    auto d = parseDxf(*bytes);
    if (d) d->path = path;
    return d;
}

namespace {

class DxfWriter {
public:
    void group(int code, std::string_view value) {
        out_ += std::to_string(code);
        out_ += '\n';
        out_ += value;
        out_ += '\n';
    }
    void number(int code, double v) { group(code, formatShort(v)); }
    void integer(int code, long v) { group(code, std::to_string(v)); }
    void point(int code, XY p) {
        number(code, p.x);
        number(code + 10, p.y);
    }
    std::string handle() { return formatHex(++handle_); }
    std::string take() { return std::move(out_); }

private:
    static std::string formatHex(unsigned v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%X", v);
        return buf;
    }
    std::string out_;
    unsigned handle_ = 0x20;
};

void writeEntity(DxfWriter& w, const Entity& e) {
    static const char* kNames[] = {"LINE", "ARC", "CIRCLE", "LWPOLYLINE"};
    w.group(0, kNames[static_cast<int>(e.kind)]);
    w.group(5, w.handle());
    if (!equalsNoCase(e.layout, kModel)) {
        w.integer(67, 1);
        w.group(410, e.layout);
    }
    w.group(8, "0");
    switch (e.kind) {
        case Entity::Kind::Line:
            w.point(10, e.a);
            w.point(11, e.b);
            break;
        case Entity::Kind::Arc:
        case Entity::Kind::Circle:
            w.point(10, e.a);
            w.number(40, e.radius);
            if (e.kind == Entity::Kind::Arc) {
                w.number(50, e.startDeg);
                w.number(51, e.endDeg);
            }
            break;
        case Entity::Kind::Polyline:
            w.integer(90, static_cast<long>(e.points.size()));
            w.integer(70, e.closed ? 1 : 0);
            for (std::size_t i = 0; i < e.points.size(); ++i) {
                w.point(10, e.points[i]);
                if (i < e.bulges.size() && e.bulges[i] != 0) w.number(42, e.bulges[i]);
            }
            break;
    }
}

}  // namespace

std::string writeDxf(const Drawing& d) {
    DxfWriter w;
    w.group(999, "acadsim");
    w.group(0, "SECTION");
    w.group(2, "HEADER");
    w.group(9, "$ACADVER");
    w.group(1, "AC1018");
    w.group(9, "$LIMMIN");
    w.point(10, d.limMin);
    w.group(9, "$LIMMAX");
    w.point(10, d.limMax);
    w.group(9, "$DIMSCALE");
    w.number(40, d.dimScale);
    w.group(9, "$TILEMODE");
    w.integer(70, d.modelCurrent ? 1 : 0);
    w.group(0, "ENDSEC");

    w.group(0, "SECTION");
    w.group(2, "TABLES");
    w.group(0, "TABLE");
    w.group(2, "BLOCK_RECORD");
    std::vector<std::string> blockHandles;
    for (const Layout& l : d.layouts) {
        blockHandles.push_back(w.handle());
        w.group(0, "BLOCK_RECORD");
        w.group(5, blockHandles.back());
        w.group(2, d.blockName(l));
    }
    w.group(0, "ENDTAB");
    w.group(0, "TABLE");
    w.group(2, "STYLE");
    for (const TextStyle& s : d.styles) {
        w.group(0, "STYLE");
        w.group(2, s.name);
        w.integer(70, s.isShape ? 1 : 0);
        w.group(3, s.font);
        w.group(4, s.bigFont);
    }
    w.group(0, "ENDTAB");
    w.group(0, "ENDSEC");

    w.group(0, "SECTION");
    w.group(2, "ENTITIES");
    for (const Entity& e : d.entities) writeEntity(w, e);
    w.group(0, "ENDSEC");

    w.group(0, "SECTION");
    w.group(2, "OBJECTS");
    for (std::size_t i = 0; i < d.layouts.size(); ++i) {
        const Layout& l = d.layouts[i];
        w.group(0, "LAYOUT");
        w.group(5, w.handle());
        w.group(100, "AcDbPlotSettings");
        w.group(1, "");
        w.group(2, l.plot.device == "なし" ? "none_device" : l.plot.device);
        w.group(4, l.plot.paper);
        w.group(7, l.plot.styleTable == "なし" ? "" : l.plot.styleTable);
        w.number(142, l.plot.paperUnits);
        w.number(143, l.plot.drawingUnits);
        w.integer(70, l.plot.fit ? 16 : 0);
        if (l.plot.fit) w.integer(75, 0);
        w.group(100, "AcDbLayout");
        w.group(1, l.name);
        w.integer(70, 1);
        w.integer(71, l.tabOrder);
        w.point(10, l.limMin);
        w.point(11, l.limMax);
        w.group(330, blockHandles[i]);
    }
    w.group(0, "ENDSEC");
    w.group(0, "EOF");
    return w.take();
}

}  // namespace acadsim
