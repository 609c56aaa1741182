#!/usr/bin/env python3
"""Writes the sample drawings of this folder (DXF text, most of them named .dwg) and
tools/acadsim/Drawing1.dwg.  Run it again after changing a sample; the files are committed."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))


class Dxf:
    def __init__(self):
        self.lines = []
        self.handle = 0x100

    def g(self, code, value):
        self.lines += [str(code), str(value)]

    def h(self):
        self.handle += 1
        return "%X" % self.handle

    def text(self):
        return "\n".join(self.lines) + "\n"


def fmt(v):
    return ("%.6f" % v).rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def drawing(limmin=None, limmax=None, dimscale=None, tilemode=None, styles=(), entities=(),
            layouts=None, active=None):
    """layouts: list of dicts (name, tab, limmin, limmax, device, paper, style, scale (n, d) or 'fit').
    None writes no LAYOUT object at all (acadsim then gives Layout1 and Layout2)."""
    d = Dxf()
    d.g(999, "acadsim sample drawing")
    d.g(0, "SECTION"); d.g(2, "HEADER")
    d.g(9, "$ACADVER"); d.g(1, "AC1018")
    d.g(9, "$DWGCODEPAGE"); d.g(3, "ANSI_932")
    if limmin is not None:
        d.g(9, "$LIMMIN"); d.g(10, fmt(limmin[0])); d.g(20, fmt(limmin[1]))
    if limmax is not None:
        d.g(9, "$LIMMAX"); d.g(10, fmt(limmax[0])); d.g(20, fmt(limmax[1]))
    if dimscale is not None:
        d.g(9, "$DIMSCALE"); d.g(40, fmt(dimscale))
    if tilemode is not None:
        d.g(9, "$TILEMODE"); d.g(70, tilemode)
    d.g(0, "ENDSEC")

    d.g(0, "SECTION"); d.g(2, "TABLES")
    block_handles = {}
    if layouts is not None:
        d.g(0, "TABLE"); d.g(2, "BLOCK_RECORD")
        others = 0
        for lay in layouts:
            handle = d.h()
            block_handles[lay["name"]] = handle
            if lay["name"] == "Model":
                block = "*Model_Space"
            elif lay["name"] == active:
                block = "*Paper_Space"
            else:
                block = "*Paper_Space%d" % others
                others += 1
            d.g(0, "BLOCK_RECORD"); d.g(5, handle); d.g(100, "AcDbSymbolTableRecord")
            d.g(100, "AcDbBlockTableRecord"); d.g(2, block)
        d.g(0, "ENDTAB")
    d.g(0, "TABLE"); d.g(2, "STYLE"); d.g(70, len(styles) + 1)
    d.g(0, "STYLE"); d.g(2, "Standard"); d.g(70, 0); d.g(40, 0.0); d.g(41, 1.0); d.g(3, "txt.shx"); d.g(4, "bigfont.shx")
    for name, flags, font, big in styles:
        d.g(0, "STYLE"); d.g(2, name); d.g(70, flags); d.g(40, 0.0); d.g(41, 1.0); d.g(3, font); d.g(4, big)
    d.g(0, "ENDTAB")
    d.g(0, "ENDSEC")

    d.g(0, "SECTION"); d.g(2, "ENTITIES")
    for e in entities:
        kind, layout = e[0], e[-1]
        d.g(0, kind); d.g(5, d.h())
        if layout != "Model":
            d.g(67, 1); d.g(410, layout)
        d.g(8, "0")
        if kind == "LINE":
            (x1, y1), (x2, y2) = e[1], e[2]
            d.g(10, fmt(x1)); d.g(20, fmt(y1)); d.g(30, 0); d.g(11, fmt(x2)); d.g(21, fmt(y2)); d.g(31, 0)
        elif kind == "CIRCLE":
            (x, y), r = e[1], e[2]
            d.g(10, fmt(x)); d.g(20, fmt(y)); d.g(30, 0); d.g(40, fmt(r))
        elif kind == "ARC":
            (x, y), r, a0, a1 = e[1], e[2], e[3], e[4]
            d.g(10, fmt(x)); d.g(20, fmt(y)); d.g(30, 0); d.g(40, fmt(r)); d.g(50, fmt(a0)); d.g(51, fmt(a1))
        elif kind == "LWPOLYLINE":
            points, closed = e[1], e[2]
            d.g(90, len(points)); d.g(70, 1 if closed else 0)
            for p in points:
                d.g(10, fmt(p[0])); d.g(20, fmt(p[1]))
                if len(p) > 2:
                    d.g(42, fmt(p[2]))
    d.g(0, "ENDSEC")

    d.g(0, "SECTION"); d.g(2, "OBJECTS")
    for lay in layouts or []:
        d.g(0, "LAYOUT"); d.g(5, d.h()); d.g(330, "1A")
        d.g(100, "AcDbPlotSettings"); d.g(1, "")
        d.g(2, lay.get("device", "none_device")); d.g(4, lay.get("paper", ""))
        d.g(6, ""); d.g(40, 0.0); d.g(41, 0.0); d.g(42, 0.0); d.g(43, 0.0)
        scale = lay.get("scale", (1, 1))
        if scale == "fit":
            d.g(142, 1.0); d.g(143, 1.0); d.g(70, 16 | 672); d.g(72, 1); d.g(75, 0)
        else:
            d.g(142, fmt(float(scale[0]))); d.g(143, fmt(float(scale[1]))); d.g(70, 672); d.g(72, 1)
        d.g(7, lay.get("style", ""))
        d.g(100, "AcDbLayout"); d.g(1, lay["name"]); d.g(70, 1); d.g(71, lay["tab"])
        lo, hi = lay.get("limmin", (0, 0)), lay.get("limmax", (420, 297))
        d.g(10, fmt(lo[0])); d.g(20, fmt(lo[1])); d.g(11, fmt(hi[0])); d.g(21, fmt(hi[1]))
        d.g(330, block_handles[lay["name"]])
    d.g(0, "ENDSEC")
    d.g(0, "EOF")
    return d.text()


def sample_entities(k, layout="Model"):
    """A small sheet: border, title block, a circle, an arc and a polyline with a bulge, all times k."""
    s = lambda *v: tuple(x * k for x in v)
    return [
        ("LWPOLYLINE", [s(10, 10), s(410, 10), s(410, 287), s(10, 287)], True, layout),
        ("LWPOLYLINE", [s(290, 10), s(410, 10), s(410, 40), s(290, 40)], True, layout),
        ("LINE", s(290, 25), s(410, 25), layout),
        ("CIRCLE", s(120, 150), 60 * k, layout),
        ("ARC", s(120, 150), 80 * k, 30, 150, layout),
        ("LINE", s(40, 150), s(200, 150), layout),
        ("LINE", s(120, 70), s(120, 230), layout),
        ("LWPOLYLINE", [s(240, 80) + (0.0,), s(340, 80) + (1.0,), s(340, 200) + (0.0,), s(240, 200)], False, layout),
    ]


def model_layout(**kw):
    lay = {"name": "Model", "tab": 0, "limmin": (0, 0), "limmax": (12, 9)}
    lay.update(kw)
    return lay


def write(name, text, encoding="utf-8", folder=HERE):
    with open(os.path.join(folder, name), "w", encoding=encoding, newline="\r\n") as f:
        f.write(text)


def main():
    std_layouts = lambda **model: [model_layout(**model),
                                   {"name": "Layout1", "tab": 1}, {"name": "Layout2", "tab": 2}]
    # A3 limits at 1:1, and the same sheet at 1:100 (42000 x 29700).
    write("a3-1to1.dwg", drawing((0, 0), (420, 297), 1, 1, entities=sample_entities(1),
                                 layouts=std_layouts(), active="Layout1"))
    write("a3-1to100.dwg", drawing((0, 0), (42000, 29700), 100, 1, entities=sample_entities(100),
                                   layouts=std_layouts(), active="Layout1"))
    write("平面図.dwg", drawing((0, 0), (42000, 29700), 100, 1, entities=sample_entities(100),
                              layouts=std_layouts(), active="Layout1"))
    # Limits never set: no $LIMMIN/$LIMMAX, so 0,0 and 12,9.
    write("limits-unset.dwg", drawing(dimscale=1, entities=[("LINE", (0, 0), (12, 9), "Model"),
                                                            ("CIRCLE", (6, 4.5), 3, "Model")]))
    write("dimscale50.dwg", drawing((0, 0), (21000, 14850), 50, 1, entities=sample_entities(50),
                                    layouts=std_layouts(), active="Layout1"))
    write("dimscale45.dwg", drawing((0, 0), (18900, 13365), 45, 1, entities=sample_entities(45),
                                    layouts=std_layouts(), active="Layout1"))
    # Three layouts with their own scales and devices; one name in Japanese; the file in CP932,
    # as AutoCAD 2004 writes DXF.
    three = [
        model_layout(device="DWG To PDF.pc3", paper="ISO full bleed A3 (420.00 x 297.00 mm)", style="acad.ctb",
                     scale="fit", limmax=(420, 297)),
        {"name": "A3-1to1", "tab": 1, "device": "DWG To PDF.pc3", "paper": "ISO full bleed A3 (420.00 x 297.00 mm)",
         "style": "acad.ctb", "scale": (1, 1), "limmax": (420, 297)},
        {"name": "A3-1to100", "tab": 2, "device": "DWF6 ePlot.pc3", "paper": "ISO A3 (420.00 x 297.00 mm)",
         "style": "monochrome.ctb", "scale": (1, 100), "limmax": (42000, 29700)},
        {"name": "配置図", "tab": 3, "device": "LBP-A3 Printer", "paper": "A3", "style": "", "scale": "fit",
         "limmax": (420, 297)},
    ]
    three_entities = (sample_entities(1) + sample_entities(1, "A3-1to1") + sample_entities(100, "A3-1to100")
                      + sample_entities(1, "配置図")[:3])
    text = drawing((0, 0), (420, 297), 1, 1, entities=three_entities, layouts=three, active="A3-1to1")
    write("three-layouts.dwg", text)
    write("三つのレイアウト.dwg", text, encoding="cp932")
    # Saved with a layout current (TILEMODE 0): Sheet2 is the active one.
    lc = [model_layout(), {"name": "Sheet1", "tab": 1, "limmax": (420, 297)},
          {"name": "Sheet2", "tab": 2, "limmin": (0, 0), "limmax": (841, 594), "device": "DWG To PDF.pc3",
           "paper": "ISO full bleed A1 (841.00 x 594.00 mm)", "scale": (1, 1)}]
    write("layout-current.dwg", drawing((0, 0), (420, 297), 1, 0, entities=sample_entities(1) +
                                        sample_entities(2, "Sheet2"), layouts=lc, active="Sheet2"))
    # A text style whose font is missing, and a shape file that is missing.
    write("missing-font.dwg", drawing((0, 0), (420, 297), 1, 1,
                                      styles=[("注記", 0, "nosuchfont.shx", "bigfont.shx"),
                                              ("Title", 0, "romans.shx", "nosuchbig.shx")],
                                      entities=sample_entities(1)))
    write("missing-shape.dwg", drawing((0, 0), (420, 297), 1, 1, styles=[("", 1, "nosuchshape.shx", "")],
                                       entities=sample_entities(1)))
    # Plot settings naming a device and a plot style table that the stand-in does not have.
    write("unknown-device.dwg", drawing((0, 0), (420, 297), 1, 1, entities=sample_entities(1),
                                        layouts=[model_layout(device="HP DesignJet 9999.pc3", paper="A1"),
                                                 {"name": "Layout1", "tab": 1, "device": "DWG To PDF.pc3",
                                                  "paper": "ISO full bleed A3 (420.00 x 297.00 mm)",
                                                  "style": "missing-style.ctb"}],
                                        active="Layout1"))
    write("plain.dxf", drawing((0, 0), (297, 210), 1, 1, entities=sample_entities(0.5)))
    # Not DXF at all: acadsim refuses it like a missing drawing.
    with open(os.path.join(HERE, "not-dxf.dwg"), "wb") as f:
        f.write(b"AC1018\x00\x00\x00\x00\x01\x02binary drawing, not DXF\x00")
    # The drawing acadsim opens at start: empty, nothing set.
    write("Drawing1.dwg", drawing(), folder=os.path.join(ROOT, "tools", "acadsim"))


if __name__ == "__main__":
    main()
