#!/usr/bin/env python3
"""Lays out the soak run: COUNT drawings and the settings of a batch left alone.

    make_soak.py WORK SAMPLES COUNT ACADSIM_EXE COMMAND_WAIT

WORK/dwg holds s0001.dwg ... (copies of the samples, in plotting order); WORK/Dravex is a program
folder that bench/run.sh has filled (dist/ and the programs): this adds its acadsim.ini with the
faults and sets dravex20.ini for a run left alone.  WORK/plan.txt says what was laid out.

Faults come every INTERVAL drawings (50, fewer for a short batch so that every kind shows), in turn:
refused, a dialog on open, a missing font, AutoCAD ending and AutoCAD hanging; never on the first or
the last drawing, so that the first and last samples are taken at ordinary drawings."""
import os
import shutil
import subprocess
import sys

# Drawings cycled through the batch, as the plot benchmark's: model space at two scales, a drawing
# with a layout current and one with three layouts (one sheet each, the model or the current layout).
SAMPLES = ["a3-1to1.dwg", "a3-1to100.dwg", "layout-current.dwg", "three-layouts.dwg"]
KINDS = ["refused", "dialog", "font", "ended", "hung"]
ACADSIM_KEYS = {"refused": "RefuseDrawings", "dialog": "DialogOnOpen", "ended": "ExitOnOpen",
                "hung": "HangOnOpen"}


def main():
    work, samples, count, acadsim_exe, command_wait = sys.argv[1:6]
    count = int(count)
    interval = min(50, max(2, count // 6))
    width = max(4, len(str(count)))
    dwg = os.path.join(work, "dwg")
    os.makedirs(dwg, exist_ok=True)
    faults = {}
    for k, at in enumerate(range(interval, count, interval)):
        faults[at] = KINDS[k % len(KINDS)]
    names = {}
    for i in range(1, count + 1):
        name = "s%0*d.dwg" % (width, i)
        names[i] = name
        sample = "missing-font.dwg" if faults.get(i) == "font" else SAMPLES[(i - 1) % len(SAMPLES)]
        shutil.copyfile(os.path.join(samples, sample), os.path.join(dwg, name))

    folder = os.path.join(work, "Dravex")
    lines = ["[acadsim]", "JournalDir=journal", "[Faults]"]
    for kind, key in ACADSIM_KEYS.items():
        lines.append("%s=%s" % (key, "|".join(names[i] for i in sorted(faults) if faults[i] == kind)))
    with open(os.path.join(folder, "acadsim.ini"), "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")

    restarts = sum(1 for kind in faults.values() if kind in ("ended", "hung"))
    subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "..", "scripts", "lib", "ini_set.py"),
                    os.path.join(folder, "dravex20.ini"), "MainWindow",
                    "AcadExePath=" + acadsim_exe, "PrintMode=0", "AcadCommandWait=" + command_wait,
                    "ContinueOnError=1", "StepWait=20", "DialogAnswerWait=2", "AcadAnswerWait=3",
                    # room for more restarts than planned: one that was not planned shows in the table
                    "RestartLimit=%d" % min(1000, restarts + 5), "AcadClose=1"], check=True)

    with open(os.path.join(work, "plan.txt"), "w", encoding="utf-8") as f:
        f.write("count %d\ninterval %d\nrestarts %d\n" % (count, interval, restarts))
        for i in sorted(faults):
            f.write("fault %s %s\n" % (names[i], faults[i]))


if __name__ == "__main__":
    main()
