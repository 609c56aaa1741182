#!/usr/bin/env bash
# Dravex's benchmarks, printed as one table: figure, value, goal, verdict.  Each figure is the median
# of several runs; ratios are taken side by side (both sides measured in the same round).
#
#   bench/run.sh            everything (about 10-15 minutes on a 2-core machine)
#   bench/run.sh --quick    a smoke run: a short batch, one round of each
#   bench/run.sh --plot [ROUNDS]      the plot run against its floor alone (3 rounds unless given)
#   bench/run.sh --startup [ROUNDS]   the start-up figures alone (9 rounds unless given)
#   bench/run.sh --excel [ROUNDS]     the Excel transfer alone (3 rounds unless given)
#   bench/run.sh --unpack [ROUNDS]    the ZIP drop, its unpacking and their floor alone (3 rounds)
#   bench/run.sh --soak [N]           the soak run alone: N drawings left alone (1000 unless given)
#
# Plot run: the batch of bench/plot_batch.h (model space and layouts) on the virtual clock (the floor:
# exactly the waits the run prescribes) and under Wine against acadsim.exe with no delays.
# Drop: Dravex.exe given 1 000 and 10 000 drawings in folders, and a ZIP of 2 000, on its command line
# (as "Send To" does); from its window answering to the drawing count shown, and its peak working set.
# The ZIP's floor: write_floor.exe writing the same 2 000 files (create, write, time, close) under Wine.
# Start-up: Dravex.exe against a minimal Win32 program, to the first window shown and answering; beside
# them the main window's template shown by a program that does nothing else (window_floor.exe).
# Extraction: bench/archive.sh (dv_archive against lhasa and unzip).
# Excel transfer: a table of 1 000 drawings into xlsim (the Excel stand-in, registered for the run),
# Dravex's way (the whole range at once) against the per-cell way, and the calls each makes.
# Soak: N drawings through the main window with "エラーで止めずに続ける" on and a fault every fifty or
# so (refused, a dialog on open, a missing font, AutoCAD ending, AutoCAD hanging), followed from
# outside (soak.exe): Dravex's working set and GDI and USER objects at the first, middle and last plot,
# the run's record in log/ against acadsim's plot journal, and the wall time against the same press on
# the virtual clock (soak_floor).  N=60 takes about 3 minutes, 1000 about an hour; the full run has
# a soak of 12 (every kind of fault once), --quick none.
# DV_BENCH_COMMAND_WAIT sets the batch's command wait (default 20 ms); the raw figures stay in
# build/bench/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

quick=0
only=""  # one figure alone: plot, startup, excel, unpack or soak
usage="usage: bench/run.sh [--quick | --plot [ROUNDS] | --startup [ROUNDS] | --excel [ROUNDS] | --unpack [ROUNDS] | --soak [N]]"
case "${1:-}" in
  "") ;;
  --quick) quick=1 ;;
  --plot | --startup | --excel | --unpack | --soak) only="${1#--}" ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
if [ -n "$only" ] && [ -n "${2:-}" ] && ! [[ "$2" =~ ^[1-9][0-9]*$ ]]; then echo "$usage" >&2; exit 2; fi
if [ "$quick" -eq 1 ]; then
  plot_count=8; plot_rounds=1; drop_rounds=1; start_rounds=3; archive_rounds=2; excel_rounds=1; excel_rows=100
  soak_count=0
else
  plot_count=50; plot_rounds=3; drop_rounds=3; start_rounds=9; archive_rounds=5; excel_rounds=2; excel_rows=1000
  soak_count=12  # every kind of fault once, in about a minute
fi
case "$only" in
  plot) plot_rounds="${2:-3}" ;;
  startup) start_rounds="${2:-9}" ;;
  excel) excel_rounds="${2:-3}" ;;
  unpack) drop_rounds="${2:-3}" ;;
  soak) soak_count="${2:-1000}" ;;
esac
# run FIGURE: whether this run measures the figure (plot, drop, unpack, startup, extract, excel, soak).
run() {
  if [ "$1" = soak ] && [ "$soak_count" -eq 0 ]; then return 1; fi
  [ -z "$only" ] || [ "$1" = "$only" ]
}
command_wait="${DV_BENCH_COMMAND_WAIT:-20}"

work="$root/build/bench"
rm -rf "$work/results" "$work/raw"
mkdir -p "$work/results" "$work/raw"
results="$work/results"
note() { echo "bench: $*" >&2; }
winpath() { local p="${1//\//\\}"; echo "Z:$p"; }
started="$(date +%s)"

bash scripts/setup.sh || { note "setup failed (its output is above)"; exit 1; }
note "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
note "building"
if run plot || run extract || run soak; then
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Release >"$work/native.configure.log" 2>&1 \
  || { cat "$work/native.configure.log"; exit 1; }
native_targets=()
if run plot || run extract; then native_targets+=(plot_floor make_lzh); fi
if run soak; then native_targets+=(soak_floor); fi
cmake --build build/native --target "${native_targets[@]}" >"$work/native.build.log" 2>&1 \
  || { tail -40 "$work/native.build.log"; exit 1; }
fi
source scripts/lib/env.sh
cmake -S . -B build/win64 -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake \
  >"$work/win64.configure.log" 2>&1 || { cat "$work/win64.configure.log"; exit 1; }
case "$only" in
  plot) targets=(Dravex acadsim plot_wall) ;;
  startup) targets=(Dravex probe minimal_window minimal_window_manifest minimal_window_imports window_floor) ;;
  excel) targets=(minimal_window xlsim excel_transfer) ;;
  unpack) targets=(Dravex probe minimal_window dv_extract write_floor) ;;
  soak) targets=(Dravex acadsim KvSaveOK4 KvSaveOK4sub soak minimal_window) ;;
  *) targets=(Dravex acadsim plot_wall probe minimal_window minimal_window_manifest minimal_window_imports
              window_floor dv_extract write_floor xlsim excel_transfer)
     if run soak; then targets+=(KvSaveOK4 KvSaveOK4sub soak); fi ;;
esac
cmake --build build/win64 --target "${targets[@]}" >"$work/win64.build.log" 2>&1 \
  || { tail -40 "$work/win64.build.log"; exit 1; }
bin="$root/build/win64/bin"

wine_start
# A window kept open for the whole run keeps Wine's desktop process up, as Windows' desktop always
# is; otherwise each program started below would also pay for starting it.
dv_wine "$root/build/win64/bin/minimal_window.exe" >/dev/null 2>&1 &
keeper=$!
stop_all() { kill "$keeper" 2>/dev/null || true; wine_stop; }
trap stop_all EXIT
sleep 2

dravex_folder() {  # a fresh program folder for each start: no settings or unpacked archives left over
  local f="$work/dravex"
  rm -rf "$f"
  mkdir -p "$f"
  cp -r dist/. "$f/"
  cp "$bin/Dravex.exe" "$f/"
  printf '[MainWindow]\r\nZIP=1\r\nGetChildFolder=1\r\n' >"$f/dravex20.ini"
  echo "$f"
}

samples="$root/tests/data/drawings"
if run plot; then
# --- plot run -------------------------------------------------------------------------------------
base_ini="$root/dist/BottonSets/base.ini"
template="$root/tools/acadsim/Drawing1.dwg"
note "plot run: $plot_count drawings, command wait $command_wait ms, $plot_rounds round(s)"
build/native/bin/plot_floor "$samples" "$work/floor" "$base_ini" "$template" "$plot_count" "$command_wait" \
  >"$work/raw/floor.txt" || { note "the plot floor failed"; exit 1; }
for r in $(seq "$plot_rounds"); do
  dv_wine "$bin/plot_wall.exe" "$(winpath "$samples")" "$(winpath "$work/wall")" "$(winpath "$bin/acadsim.exe")" \
    "$(winpath "$base_ini")" "$(winpath "$template")" "$plot_count" "$command_wait" </dev/null \
    >"$work/raw/wall-$r.txt" 2>"$work/raw/wall-$r.err" || { note "plot round $r failed"; cat "$work/raw/wall-$r.err" >&2; }
done
fi  # plot

if run drop || run unpack; then

# --- drop -----------------------------------------------------------------------------------------
note "drop sets"
python3 bench/make_drop.py "$work" "$samples/a3-1to1.dwg"
count_label=5101  # IDC_dwgNoLabel
sets=(drop1000:1000 drop10000:10000 zip2000.zip:2000)
run drop || sets=(zip2000.zip:2000)
for r in $(seq "$drop_rounds"); do
  for set in "${sets[@]}"; do
    name="${set%%:*}"; count="${set##*:}"
    f="$(dravex_folder)"
    dv_wine "$bin/probe.exe" text "$count_label" "$count" "$(winpath "$f/Dravex.exe")" "$(winpath "$work/$name")" \
      </dev/null >"$work/raw/drop-$name-$r.txt" 2>&1 || note "drop $name round $r failed"
  done
done

# The unpacking alone, as the ZIP drop does it, for its share of that drop; beside it, in the same
# round, its floor: the same 2 000 files written with nothing else (its own time, and as the unpacking
# is timed, with the program's start).
for r in $(seq "$drop_rounds"); do
  rm -rf "$work/unpacked"; mkdir -p "$work/unpacked"
  t0="$(date +%s%N)"
  dv_wine "$bin/dv_extract.exe" "$(winpath "$work/zip2000.zip")" "$(winpath "$work/unpacked")" </dev/null >/dev/null 2>&1 \
    || note "unpacking round $r failed"
  echo "unpack_ms $(( ($(date +%s%N) - t0) / 1000000 ))" >"$work/raw/unpack-$r.txt"
  rm -rf "$work/unpacked"
  t0="$(date +%s%N)"
  dv_wine "$bin/write_floor.exe" "$(winpath "$work/unpacked")" "$(winpath "$samples/a3-1to1.dwg")" 2000 </dev/null \
    >"$work/raw/floor-write-$r.txt" 2>&1 || note "floor round $r failed"
  echo "floor_wall_ms $(( ($(date +%s%N) - t0) / 1000000 ))" >>"$work/raw/floor-write-$r.txt"
done
rm -rf "$work/unpacked"
fi  # drop

if run startup; then
# --- start-up -------------------------------------------------------------------------------------
note "start-up: $start_rounds round(s)"
for r in $(seq "$start_rounds"); do
  dv_wine "$bin/probe.exe" shown "$(winpath "$bin/minimal_window.exe")" </dev/null >"$work/raw/start-minimal-$r.txt" 2>&1 || true
  dv_wine "$bin/probe.exe" shown "$(winpath "$bin/minimal_window_manifest.exe")" </dev/null \
    >"$work/raw/start-manifest-$r.txt" 2>&1 || true
  dv_wine "$bin/probe.exe" shown "$(winpath "$bin/minimal_window_imports.exe")" </dev/null \
    >"$work/raw/start-imports-$r.txt" 2>&1 || true
  dv_wine "$bin/probe.exe" shown "$(winpath "$bin/window_floor.exe")" </dev/null >"$work/raw/start-window-$r.txt" 2>&1 \
    || true
  f="$(dravex_folder)"
  dv_wine "$bin/probe.exe" shown "$(winpath "$f/Dravex.exe")" </dev/null >"$work/raw/start-dravex-$r.txt" 2>&1 || true
done
fi  # startup

if run excel; then
# --- Excel transfer -------------------------------------------------------------------------------
note "excel transfer: $excel_rows rows, $excel_rounds round(s)"
xl="$work/xlsim"
rm -rf "$xl"; mkdir -p "$xl/journal"
cp "$bin/xlsim.exe" "$xl/"
printf '[xlsim]\r\nJournalDir=%s\r\n' "$(winpath "$xl/journal")" >"$xl/xlsim.ini"
bash tools/xlsim/xlsim-register.sh register "$xl/xlsim.exe"
for r in $(seq "$excel_rounds"); do
  dv_wine "$bin/excel_transfer.exe" "$excel_rows" </dev/null >"$work/raw/excel-$r.txt" 2>&1 \
    || { note "excel round $r failed"; cat "$work/raw/excel-$r.txt" >&2; }
  sleep 5  # xlsim ends a few seconds after its last object; a new one starts cold, as in every round
  rm -f "$xl/journal/"*
done
bash tools/xlsim/xlsim-register.sh unregister
fi  # excel

if run soak; then
# --- soak -----------------------------------------------------------------------------------------
# A program folder as the package has it, with acadsim.exe beside Dravex standing in for AutoCAD.
soak="$work/soak"
rm -rf "$soak"
mkdir -p "$soak/Dravex"
cp -r dist/. "$soak/Dravex/"
cp "$bin/Dravex.exe" "$bin/acadsim.exe" "$bin/KvSaveOK4.exe" "$bin/KvSaveOK4sub.exe" "$soak/Dravex/"
python3 bench/make_soak.py "$soak" "$samples" "$soak_count" "$(winpath "$soak/Dravex/acadsim.exe")" "$command_wait"
cp "$soak/plan.txt" "$work/raw/soak-plan.txt"
note "soak: $soak_count drawings, a fault every $(awk '$1 == "interval" {print $2}' "$soak/plan.txt"), \
command wait $command_wait ms"
# The floor first, on a copy of the untouched folder.
build/native/bin/soak_floor "$soak/Dravex" "$soak/floor" "$soak/dwg" "$soak/Dravex/acadsim.ini" \
  "$root/tools/acadsim/Drawing1.dwg" >"$work/raw/soak-floor.txt" 2>&1 || note "the soak floor failed"
t0="$(date +%s)"
dv_wine "$bin/soak.exe" "$(winpath "$soak/Dravex")" "$(winpath "$soak/dwg")" "$soak_count" </dev/null \
  >"$work/raw/soak.txt" 2>"$work/raw/soak.err" \
  || { note "the soak run failed"; grep -h '^error' "$work/raw/soak.txt" "$work/raw/soak.err" >&2 || true; }
note "soak: $(( $(date +%s) - t0 )) s under Wine"
cp "$soak/Dravex/journal/acadsim-plots.jsonl" "$work/raw/soak-journal.jsonl" 2>/dev/null || true
# The run's record: the newest file in log\ (the names sort by the run's start).
record=""
for f in "$soak/Dravex/log/"*.csv; do [ -f "$f" ] && record="$f"; done
if [ -n "$record" ]; then cp "$record" "$work/raw/soak-record.csv"; fi
fi  # soak

if run extract; then
# --- extraction -----------------------------------------------------------------------------------
note "extraction: $archive_rounds round(s)"
mkdir -p "$root/build/bench-archive"
build/native/bin/make_lzh "$root/build/bench-archive"
bash bench/archive.sh "$archive_rounds" >"$work/raw/archive.txt" \
  || { cat "$work/raw/archive.txt" >&2; note "extraction failed; its figures are left out"; }
fi  # extract

note "load after: $(cut -d' ' -f1-3 /proc/loadavg); $(( $(date +%s) - started )) s"
focus=()
[ -n "$only" ] && focus=(--"$only")
python3 bench/table.py "$work/raw" "$plot_count" "$command_wait" "$(cut -d' ' -f1-3 /proc/loadavg)" "${focus[@]}"
