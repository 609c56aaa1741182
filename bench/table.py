#!/usr/bin/env python3
"""Prints bench/run.sh's table from the raw figures in RAW: figure, value, goal, verdict."""
import glob
import os
import re
import statistics
import sys

raw, count, command_wait, load = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
focused = sys.argv[5:] != []
rows = []


def row(figure, value, goal="", verdict=""):
    rows.append((figure, value, goal, verdict))


def ok(good):
    return "ok" if good else "MISSED"


def read(path):
    """'key value...' lines: single values as floats, 'drawing N ms' lines into a list."""
    out = {"drawing": {}}
    if not os.path.exists(path):
        return out
    for line in open(path, encoding="utf-8", errors="replace"):
        parts = line.split()
        if len(parts) == 4 and parts[0] == "calls":
            out.setdefault("calls", {})[parts[1]] = (float(parts[2]), float(parts[3]))
        elif len(parts) == 3 and parts[0] == "drawing":
            out["drawing"][int(parts[1])] = float(parts[2])
        elif len(parts) == 2:
            try:
                out[parts[0]] = float(parts[1])
            except ValueError:
                pass
    return out


med = statistics.median

# --- plot run ------------------------------------------------------------------------------------
floor = read(os.path.join(raw, "floor.txt"))
walls = [read(p) for p in sorted(glob.glob(os.path.join(raw, "wall-*.txt")))]
walls = [w for w in walls if "run_ms" in w and w.get("plots") == floor.get("plots")]
if "run_ms" in floor and walls:
    F = floor["run_ms"]
    n = len(floor["drawing"])
    f = floor["drawing"]
    ratio = med(w["run_ms"] / F for w in walls)
    per = med((w["run_ms"] - F) / n for w in walls)
    first = med(w["drawing"][1] - f[1] for w in walls)
    last = med(w["drawing"][n] - f[n] for w in walls)
    floor_per = F / n

    def slope(w):
        xs = list(range(1, n + 1))
        ys = [w["drawing"][i] - f[i] for i in xs]
        mx, my = statistics.mean(xs), statistics.mean(ys)
        return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)

    growth = med(slope(w) * (n - 1) for w in walls) if n > 2 else 0.0
    row("plot: floor (virtual clock), %d drawings, %d sheets" % (n, floor.get("plots", 0)),
        "%.1f s (%.0f ms/drawing)" % (F / 1000, floor_per), "", "")
    row("plot: wall time under Wine", "%.1f s" % (med(w["run_ms"] for w in walls) / 1000), "", "")
    row("plot: wall / floor", "%.3f" % ratio, "<= 1.030", ok(ratio <= 1.03))
    row("plot: overhead per drawing", "%.1f ms" % per, "<= %.0f ms (3 %%)" % (0.03 * floor_per),
        ok(per <= 0.03 * floor_per))
    row("plot: overhead of drawing 1", "%.1f ms" % first, "", "")
    row("plot: overhead of drawing %d" % n, "%.1f ms" % last, "= drawing 1 (+- 3 %% of %.0f ms)" % floor_per,
        ok(abs(last - first) <= 0.03 * floor_per))
    row("plot: growth along the batch (fit)", "%+.1f ms" % growth, "+- %.0f ms" % (0.03 * floor_per),
        ok(abs(growth) <= 0.03 * floor_per))
    # Where the time above the floor goes.  AutoCAD's own time is the stand-in handling the typed
    # commands (inside the sends, which wait for it) and the extra prompt tests while it was busy.
    def call_ms(w, name):
        return w.get("calls", {}).get(name, (0, 0))[1]

    extra_waits = med((w["sleep_requested_ms"] - floor["sleep_requested_ms"]) / n for w in walls)
    in_sends = med(call_ms(w, "send_command") / n for w in walls)
    overshoot = med((w["sleep_taken_ms"] - w["sleep_requested_ms"]) / n for w in walls)
    reads = med(call_ms(w, "read_text") / n for w in walls)
    rest = med((w["run_ms"] - w["sleep_taken_ms"] - sum(c[1] for c in w.get("calls", {}).values())) / n
               for w in walls)
    messages = med((call_ms(w, "post") + call_ms(w, "process_messages") + call_ms(w, "enumerate")
                    + call_ms(w, "is_window") + call_ms(w, "clipboard") + call_ms(w, "send_message")) / n
                   for w in walls)
    row("plot: .. inside the command sends (acadsim at work)", "%.1f ms/drawing" % in_sends, "", "")
    row("plot: .. prompt tests beyond the floor's (acadsim busy)", "%.1f ms/drawing" % extra_waits, "", "")
    row("plot: .. sleeps overrunning their length", "%.1f ms/drawing" % overshoot, "", "")
    row("plot: .. reading the command line", "%.1f ms/drawing" % reads, "", "")
    row("plot: .. posts, message loop, window tests", "%.1f ms/drawing" % messages, "", "")
    row("plot: .. the rest (Dravex's own code)", "%.1f ms/drawing" % rest, "", "")
    own = med((w["run_ms"] - F - call_ms(w, "send_command") - (w["sleep_requested_ms"] - floor["sleep_requested_ms"]))
              / F for w in walls)
    row("plot: wall / floor, AutoCAD's own time taken out", "%.3f" % (1 + own), "<= 1.030", ok(own <= 0.03))
elif not focused:
    row("plot run", "no figures", "", "MISSED")


# --- drop ----------------------------------------------------------------------------------------
def drop(name):
    runs = [read(p) for p in glob.glob(os.path.join(raw, "drop-%s-*.txt" % name))]
    runs = [r for r in runs if "text_ms" in r]
    if not runs:
        return None, None
    return med(r["text_ms"] - r["shown_ms"] for r in runs), med(r.get("peak_ws_kb", 0) / 1024 for r in runs)


t1k, m1k = drop("drop1000")
t10k, m10k = drop("drop10000")
tzip, mzip = drop("zip2000.zip")
if t1k is not None:
    row("drop: 1 000 drawings in 20 folders", "%.0f ms" % t1k, "", "")
if t10k is not None:
    row("drop: 10 000 drawings in 200 folders", "%.0f ms" % t10k, "< 1000 ms", ok(t10k < 1000))
if t1k and t10k is not None:
    row("drop: 10 000 / 1 000", "%.1fx" % (t10k / t1k), "<= 10x + 100 ms", ok(t10k <= 10 * t1k + 100))
if tzip is not None:
    row("drop: ZIP of 2 000 drawings", "%.0f ms" % tzip, "", "")
unpacks = [read(p) for p in glob.glob(os.path.join(raw, "unpack-*.txt"))]
unpacks = [u["unpack_ms"] for u in unpacks if "unpack_ms" in u]
if unpacks:
    row("drop: .. unpacking the ZIP alone (dv_extract.exe)", "%.0f ms" % med(unpacks), "", "")
# The floor of the ZIP drop: the same files written with nothing else, in the same rounds.
floors = {}
for p in glob.glob(os.path.join(raw, "floor-write-*.txt")):
    f = read(p)
    if "floor_ms" in f:
        floors[p.rsplit("-", 1)[1]] = f
if floors:
    row("drop: .. its floor, the 2 000 files written alone (write_floor.exe)",
        "%.0f ms" % med(f["floor_ms"] for f in floors.values()), "", "")
    pairs = []
    for p in glob.glob(os.path.join(raw, "drop-zip2000.zip-*.txt")):
        d, f = read(p), floors.get(p.rsplit("-", 1)[1])
        if f and "text_ms" in d:
            pairs.append((d["text_ms"] - d["shown_ms"]) / f["floor_ms"])
    if pairs:
        ratio = med(pairs)
        row("drop: ZIP of 2 000 / its floor", "%.2fx" % ratio, "<= 1.30x", ok(ratio <= 1.3))
    pairs = []
    for p in glob.glob(os.path.join(raw, "unpack-*.txt")):
        u, f = read(p), floors.get(p.rsplit("-", 1)[1])
        if f and "unpack_ms" in u and "floor_wall_ms" in f:
            pairs.append(u["unpack_ms"] / f["floor_wall_ms"])
    if pairs:
        row("drop: .. unpacking alone / floor, both with the program's start", "%.2fx" % med(pairs), "", "")
for label, m in (("10 000 drawings", m10k), ("ZIP of 2 000", mzip)):
    if m is not None:
        row("drop: peak working set, %s" % label, "%.1f MB" % m, "< 50 MB", ok(m < 50))

# --- start-up ------------------------------------------------------------------------------------
pairs = []
for p in sorted(glob.glob(os.path.join(raw, "start-minimal-*.txt"))):
    r = p.rsplit("-", 1)[1]
    a, b = read(p), read(os.path.join(raw, "start-dravex-" + r))
    if "shown_ms" in a and "shown_ms" in b:
        pairs.append((a, b))
if pairs:
    row("start-up: minimal Win32 program", "%.0f ms" % med(a["shown_ms"] for a, _ in pairs), "", "")
    manifest = [read(p.replace("start-minimal-", "start-manifest-")) for p in
                sorted(glob.glob(os.path.join(raw, "start-minimal-*.txt")))]
    manifest = [m["shown_ms"] for m in manifest if "shown_ms" in m]
    if manifest:
        row("start-up: .. the same with Dravex's manifest", "%.0f ms" % med(manifest), "", "")
    imports = [read(p.replace("start-minimal-", "start-imports-")) for p in
               sorted(glob.glob(os.path.join(raw, "start-minimal-*.txt")))]
    imports = [m["shown_ms"] for m in imports if "shown_ms" in m]
    if imports:
        row("start-up: .. the same importing ole32, oleaut32, shell32, comdlg32, winspool", "%.0f ms" % med(imports),
            "", "")
    row("start-up: Dravex.exe", "%.0f ms" % med(b["shown_ms"] for _, b in pairs), "", "")
    ratio = med(b["shown_ms"] / a["shown_ms"] for a, b in pairs)
    row("start-up: Dravex / minimal", "%.2fx" % ratio, "<= 1.50x", ok(ratio <= 1.5))
    # The main window alone: what making and painting its controls costs, and Dravex's own share.
    window = {}
    for p in sorted(glob.glob(os.path.join(raw, "start-window-*.txt"))):
        w = read(p)
        if "shown_ms" in w:
            window[p.rsplit("-", 1)[1]] = w["shown_ms"]
    if window:
        row("start-up: .. the main window's template alone (window_floor.exe)", "%.0f ms" % med(window.values()),
            "", "")
        own = [read(os.path.join(raw, "start-dravex-" + r)) for r in window]
        row("start-up: .. Dravex / the main window alone",
            "%.2fx" % med(d["shown_ms"] / window[r] for r, d in zip(window, own) if "shown_ms" in d), "", "")
    row("start-up: peak working set, Dravex / minimal",
        "%.1f / %.1f MB" % (med(b.get("peak_ws_kb", 0) for _, b in pairs) / 1024,
                            med(a.get("peak_ws_kb", 0) for a, _ in pairs) / 1024), "", "")

# --- extraction ----------------------------------------------------------------------------------
path = os.path.join(raw, "archive.txt")
if os.path.exists(path):
    for line in open(path):
        m = re.match(r"result (\S+) (\S+) ([\d.]+) ([\d.]+) ([\d.]+)", line)
        if m:
            name, ref, ours, theirs, r = m.groups()
            # The batch of 2 000 small drawings is where the per-member work shows: its goal is tighter.
            limit = 0.8 if name == "drawings2000.lzh" else 1.0
            row("extract: %s (vs %s)" % (name, ref), "%s / %s ms = %.2fx" % (ours, theirs, float(r)),
                "<= %.2fx" % limit, ok(float(r) <= limit))

# --- Excel transfer ------------------------------------------------------------------------------
excel = [read(p) for p in sorted(glob.glob(os.path.join(raw, "excel-*.txt")))]
excel = [e for e in excel if "excel_range_ms" in e and "excel_cells_ms" in e]
if excel:
    rows_n = int(excel[0]["excel_rows"])
    row("excel: %d rows into xlsim, the whole range at once" % rows_n,
        "%.0f ms" % med(e["excel_range_ms"] for e in excel), "", "")
    row("excel: .. the same cell by cell (the way before)", "%.0f ms" % med(e["excel_cells_ms"] for e in excel), "", "")
    row("excel: cell by cell / range at once", "%.0fx" % med(e["excel_cells_ms"] / e["excel_range_ms"] for e in excel),
        "", "")
    calls = max(e["excel_range_calls"] for e in excel)
    row("excel: calls into Excel, range at once / cell by cell",
        "%d / %d" % (calls, max(e["excel_cells_calls"] for e in excel)), "<= 15", ok(calls <= 15))
elif not focused:
    row("excel transfer", "no figures", "", "MISSED")

print("Dravex benchmarks: %d-drawing batch, command wait %s ms; load average at the end %s" % (count, command_wait, load))
widths = [max(len(r[i]) for r in rows + [("figure", "value", "goal", "verdict")]) for i in range(4)]
for r in [("figure", "value", "goal", "verdict")] + rows:
    print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
