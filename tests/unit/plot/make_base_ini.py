#!/usr/bin/env python3
"""Writes dist/BottonSets/base.ini, the template button set shipped with the program: four working
profiles whose macros answer AutoCAD's (and acadsim's) detailed -plot conversation.  CP932 with
CR LF, as every button set.  Run it again after changing a profile; the file is committed, and the
native tests load it and plot with it."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
TARGET = os.path.join(ROOT, "dist", "BottonSets", "base.ini")

# Model space: detailed configuration, current layout (Model), device, paper, millimetres,
# orientation, not upside down, plot area, scale, offset, plot styles on, table, lineweights on,
# no hidden lines, file output, save the page setup, go.
MODEL = ["-plot", "y", "#OUTPUTLAYOUT", "#PRINTDEVICE", "#PAPERNAME", "M", "#PAPERDIRECTION", "N",
         "#SCOPE", "#SCALE", "#OFFSET", "Y", "#PRINTSTYLE", "Y", "N", "#FILEPLOT", "#MODIFYSAVE", "Y"]
# A layout: the same, with the layout's own plot area, its (rescaled) scale, and the three
# paper-space questions in place of the hidden-line one.
LAYOUT = ["-plot", "y", "#OUTPUTLAYOUT", "#PRINTDEVICE", "#PAPERNAME", "M", "#PAPERDIRECTION", "N",
          "#LAYOUTSCOPE", "#LAYOUTSCALE", "#LAYOUTOFFSET", "Y", "#PRINTSTYLE", "Y", "N", "N", "N",
          "#FILEPLOT", "#MODIFYSAVE", "Y"]


def fitted(macro, keyword):
    """The macro with the scale keyword replaced by a fixed fit answer."""
    return ["F" if line == keyword else line for line in macro]


PROFILES = [
    dict(USERNAME="A3 プリンタ", PrintDevice="LBP-A3 Printer", PrintStyle="monochrome.ctb", PaperName="A3",
         PAPERSIZE="420x297", CENTERPRINT=1, model=MODEL, layout=LAYOUT),
    dict(USERNAME="A3 PDF", PrintDevice="DWG To PDF.pc3", PrintStyle="acad.ctb",
         PaperName="ISO full bleed A3 (420.00 x 297.00 mm)", PAPERSIZE="420x297", CENTERPRINT=1, PDFPRINT=1,
         model=MODEL, layout=LAYOUT),
    dict(USERNAME="A4 フィット", PrintDevice="LBP-A3 Printer", PrintStyle="monochrome.ctb", PaperName="A4",
         PAPERSIZE="297x210", CENTERPRINT=1, model=fitted(MODEL, "#SCALE"), layout=fitted(LAYOUT, "#LAYOUTSCALE")),
    dict(USERNAME="A1 プロッタ", PrintDevice="DWF6 ePlot.pc3", PrintStyle="monochrome.ctb",
         PaperName="ISO A1 (841.00 x 594.00 mm)", PAPERSIZE="841x594", FILEPLOT=1, model=MODEL, layout=LAYOUT),
]


def section(n, p):
    lines = ["[Ploter%dFleld]" % n,
             "USERNAME=" + p["USERNAME"],
             "PrintDevice=" + p["PrintDevice"],
             "PrintStyle=" + p["PrintStyle"],
             'PaperName="%s"' % p["PaperName"]]
    for key in ("AVAILABLE", "FILEPLOT", "PAGESTOP", "CENTERPRINT", "PDFPRINT"):
        lines.append("%s=%d" % (key, p.get(key, 1 if key == "AVAILABLE" else 0)))
    lines += ["PAPERSIZE=" + p["PAPERSIZE"], "PAPERDIRECTION=0", "OffsetX=0", "OffsetY=0"]
    for number, macro in ((1, p["model"]), (2, p["layout"])):
        lines.append("MACRO%d_LINES=%d" % (number, len(macro)))
        lines += ["MACRO%d-%d=%s" % (number, i, line) for i, line in enumerate(macro)]
    return lines


def main():
    lines = []
    for n, p in enumerate(PROFILES, 1):
        lines += section(n, p)
    os.makedirs(os.path.dirname(TARGET), exist_ok=True)
    with open(TARGET, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp932"))


if __name__ == "__main__":
    main()
