#!/usr/bin/env python3
"""Prints bench/run.sh's table from the raw figures in RAW: figure, value, goal, verdict."""
import glob
import json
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

# --- soak ----------------------------------------------------------------------------------------
notes = []


def soak_plan(path):
    plan = {"faults": {}}
    for line in open(path, encoding="utf-8"):
        parts = line.split()
        if len(parts) == 3 and parts[0] == "fault":
            plan["faults"][parts[1]] = parts[2]
        elif len(parts) == 2:
            plan[parts[0]] = int(parts[1])
    return plan


def soak_run(path):
    """soak.exe's lines: samples as (plots, ms, ws_kb, gdi, user), the rest by key."""
    out = {"samples": [], "box_texts": [], "rows": [], "labels": {}}
    for line in open(path, encoding="utf-8", errors="replace"):
        line = line.rstrip("\r\n")
        key, _, rest = line.partition(" ")
        if key in ("sample", "end_sample", "before_sample"):
            values = tuple(int(v) for v in rest.split())
            if key == "sample":
                out["samples"].append(values)
            else:
                out[key] = values
        elif key == "box":
            out["box_texts"].append(rest)
        elif key == "result_row":
            out["rows"].append(rest.split("\t"))
        elif key == "result_label":
            label, _, text = rest.partition(" ")
            out["labels"][label] = text
        elif rest:
            out[key] = rest
    return out


def file_name(path):
    return path.replace("\\", "/").rsplit("/", 1)[-1]


def soak_record(path):
    """The run's record (log\\*.csv): the rows below the header, one apostrophe taken from a cell."""
    import csv
    import io
    data = open(path, "rb").read()
    text = data.decode("utf-8-sig") if data.startswith(b"\xef\xbb\xbf") else data.decode("cp932", "replace")
    rows = [[c[1:] if c.startswith("'") else c for c in r] for r in csv.reader(io.StringIO(text, newline=""))]
    return rows[1:]


plan_path = os.path.join(raw, "soak-plan.txt")
soak_path = os.path.join(raw, "soak.txt")
if os.path.exists(plan_path):
    plan = soak_plan(plan_path)
    N = plan["count"]
    kinds = [plan["faults"][k] for k in sorted(plan["faults"])]
    faults = ", ".join("%d %s" % (kinds.count(k), k) for k in ("refused", "dialog", "font", "ended", "hung")
                       if k in kinds)
    row("soak: batch, a fault every %d drawings" % plan["interval"], "%d drawings; %s" % (N, faults or "no faults"),
        "", "")
    run_ = soak_run(soak_path) if os.path.exists(soak_path) else {"samples": []}
    floor_ = read(os.path.join(raw, "soak-floor.txt"))
    journal = [file_name(json.loads(l)["drawing"]) for l in open(os.path.join(raw, "soak-journal.jsonl"),
                                                                   encoding="utf-8") if l.strip()] \
        if os.path.exists(os.path.join(raw, "soak-journal.jsonl")) else []
    if run_.get("end") not in ("result", "message"):
        row("soak: the run", "ended: %s %s" % (run_.get("end", "no figures"), run_.get("error", "")), "an end",
            "MISSED")
    if "run_ms" in run_:
        wall = int(run_["run_ms"]) / 1000
        row("soak: wall time under Wine, press to the end", "%.1f s (%.2f s/drawing)" % (wall, wall / N), "", "")
        if "floor_ms" in floor_:
            F = floor_["floor_ms"] / 1000
            row("soak: floor, the same press on the virtual clock", "%.1f s (%.2f s/drawing)" % (F, F / N), "", "")
            row("soak: wall / floor", "%.2f (%+.0f ms/drawing)" % (wall / F, (wall - F) * 1000 / N), "", "")
            notes.append("soak floor: the same press (the same program folder, drawings and acadsim.ini) through the "
                         "main window's logic on the virtual clock (soak_floor), where acadsim answers and starts at "
                         "once: exactly the waits the run prescribes, the faults' waits included.  Wall / floor has "
                         "no goal: under Wine it also holds acadsim's own work and its starts.")
    samples = run_["samples"]
    # The time of each ordinary drawing: the gap between two plots of drawings next to each other.
    number = {name: int(re.sub(r"\D", "", name)) for name in journal}
    gaps = []
    for i in range(1, min(len(samples), len(journal))):
        if number[journal[i]] == number[journal[i - 1]] + 1 and samples[i][0] == samples[i - 1][0] + 1:
            gaps.append(samples[i][1] - samples[i - 1][1])
    if len(gaps) >= 10:
        fifth = max(1, len(gaps) // 5)
        a, b = med(gaps[:fifth]), med(gaps[-fifth:])
        row("soak: time per ordinary drawing, first fifth -> last fifth", "%.2f -> %.2f s" % (a / 1000, b / 1000),
            "last <= first + 10 %", ok(b <= 1.1 * a))
    if samples:
        total = samples[-1][0]
        first = samples[0]
        middle = next((s for s in samples if s[0] >= (N + 1) // 2), samples[len(samples) // 2])
        last = samples[-1]
        at = "plot %d / %d / %d" % (first[0], middle[0], last[0])
        for label, k, fmt in (("working set", 2, lambda v: "%.1f" % (v / 1024)), ("GDI objects", 3, str),
                              ("USER objects", 4, str)):
            unit = " MB" if k == 2 else ""
            row("soak: %s at %s" % (label, at), " / ".join(fmt(s[k]) for s in (first, middle, last)) + unit,
                "last <= first + 10 %", ok(0 <= last[k] <= 1.1 * first[k]))
        if "end_sample" in run_:
            e = run_["end_sample"]
            row("soak: .. after the run, the result window open", "%.1f MB, %d GDI, %d USER" % (e[2] / 1024, e[3], e[4]),
                "", "")
        if run_.get("objects") == "table":
            notes.append("soak objects: Wine has no GetGuiResources; GDI objects are the live entries (stock ones "
                         "left out) of Dravex's GDI handle table and USER objects its windows, both read from outside.")
    boxes = run_.get("box_texts", [])
    row("soak: message boxes of Dravex's during the run", "%d%s" % (len(boxes), (": " + boxes[0]) if boxes else ""),
        "0", ok("boxes" in run_ and not boxes))
    # The result window names exactly the planned faults: missed, or noted for the missing font.
    if run_.get("rows") is not None and run_.get("labels"):
        noted = sorted(r[0] for r in run_["rows"] if len(r) > 2 and r[2].startswith("注意付きで印刷"))
        missed = sorted(r[0] for r in run_["rows"] if len(r) > 2 and not r[2].startswith("注意付きで印刷"))
        want_missed = sorted(n for n, k in plan["faults"].items() if k != "font")
        want_noted = sorted(n for n, k in plan["faults"].items() if k == "font")
        row("soak: result window", "%s; %d missed, %d noted" % (run_["labels"].get("4602", ""), len(missed), len(noted)),
            "the planned faults", ok(missed == want_missed and noted == want_noted))
        m = re.search(r"(\d+) シートを印刷", run_["labels"].get("4603", ""))
        if m:
            row("soak: acadsim's plot journal / sheets counted plotted", "%d / %s" % (len(journal), m.group(1)), "equal",
                ok(len(journal) == int(m.group(1))))
    record_path = os.path.join(raw, "soak-record.csv")
    if not os.path.exists(record_path):
        row("soak: record", "missing", "every drawing in the record", "MISSED")
        row("soak: journal = record's plotted rows", "no record", "equal", "MISSED")
    else:
        rec = soak_record(record_path)
        names = ["s%0*d.dwg" % (max(4, len(str(N))), i) for i in range(1, N + 1)]
        listed = [r[1] for r in rec if len(r) > 8 and r[8] == "予定"]
        sheets = [r for r in rec if len(r) > 8 and r[8] in ("印刷", "注意付きで印刷", "未印刷")]
        reached = {r[1] for r in sheets}
        tally = {k: sum(1 for r in sheets if r[8] == k) for k in ("印刷", "注意付きで印刷", "未印刷")}
        end = rec[-1] if rec else []
        ended = len(end) > 9 and end[8] == "終了"
        m = re.search(r"印刷 (\d+) 枚（うち注意付き (\d+) 枚）、未印刷 (\d+) 枚", end[9] if len(end) > 9 else "")
        counts_agree = bool(m) and (int(m.group(1)), int(m.group(2)), int(m.group(3))) == (
            tally["印刷"] + tally["注意付きで印刷"], tally["注意付きで印刷"], tally["未印刷"])
        every = listed == names and all(n in reached for n in names)
        row("soak: record, rows 印刷 / 注意付きで印刷 / 未印刷",
            "%d / %d / %d of %d drawings listed" % (tally["印刷"], tally["注意付きで印刷"], tally["未印刷"], len(listed)),
            "every drawing in the record", ok(every))
        row("soak: record, last line", "%s %s" % (end[8] if len(end) > 8 else "(none)", end[9] if len(end) > 9 else ""),
            "終了, counts = rows", ok(ended and counts_agree))
        plotted = [r[1] for r in sheets if r[8] in ("印刷", "注意付きで印刷")]
        same = plotted == journal
        diff = next((i for i, (a, b) in enumerate(zip(plotted, journal)) if a != b), min(len(plotted), len(journal)))
        row("soak: journal = record's plotted rows",
            "equal (%d)" % len(journal) if same else "differ from row %d (%d / %d)" % (diff + 1, len(journal), len(plotted)),
            "equal", ok(same))

if focused and os.path.exists(plan_path):
    print("Dravex soak: %d drawings, command wait %s ms; load average at the end %s" % (N, command_wait, load))
else:
    print("Dravex benchmarks: %d-drawing batch, command wait %s ms; load average at the end %s" % (count, command_wait, load))
widths = [max(len(r[i]) for r in rows + [("figure", "value", "goal", "verdict")]) for i in range(4)]
for r in [("figure", "value", "goal", "verdict")] + rows:
    print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
for n in notes:
    print("note: " + n)
