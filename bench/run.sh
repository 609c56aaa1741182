#!/usr/bin/env bash
# Dravex's benchmarks, printed as one table: figure, value, goal, verdict.  Each figure is the median
# of several runs; ratios are taken side by side (both sides measured in the same round).
#
#   bench/run.sh            everything (about 10-15 minutes on a 2-core machine)
#   bench/run.sh --quick    a smoke run: a short batch, one round of each
#   bench/run.sh --startup [ROUNDS]   the start-up figures alone (9 rounds unless given)
#
# Plot run: the batch of bench/plot_batch.h (model space and layouts) on the virtual clock (the floor:
# exactly the waits the run prescribes) and under Wine against acadsim.exe with no delays.
# Drop: Dravex.exe given 1 000 and 10 000 drawings in folders, and a ZIP of 2 000, on its command line
# (as "Send To" does); from its window answering to the drawing count shown, and its peak working set.
# Start-up: Dravex.exe against a minimal Win32 program, to the first window shown and answering.
# Extraction: bench/archive.sh (dv_archive against lhasa and unzip).
# DV_BENCH_COMMAND_WAIT sets the batch's command wait (default 20 ms); the raw figures stay in
# build/bench/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

quick=0
startup_only=0
case "${1:-}" in
  "") ;;
  --quick) quick=1 ;;
  --startup) startup_only=1 ;;
  *) echo "usage: bench/run.sh [--quick | --startup [ROUNDS]]" >&2; exit 2 ;;
esac
if [ "$quick" -eq 1 ]; then
  plot_count=8; plot_rounds=1; drop_rounds=1; start_rounds=3; archive_rounds=2
else
  plot_count=50; plot_rounds=3; drop_rounds=3; start_rounds=9; archive_rounds=5
fi
if [ "$startup_only" -eq 1 ]; then
  start_rounds="${2:-9}"
fi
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
if [ "$startup_only" -eq 0 ]; then
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Release >"$work/native.configure.log" 2>&1 \
  || { cat "$work/native.configure.log"; exit 1; }
cmake --build build/native --target plot_floor make_lzh >"$work/native.build.log" 2>&1 \
  || { tail -40 "$work/native.build.log"; exit 1; }
fi
source scripts/lib/env.sh
cmake -S . -B build/win64 -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake \
  >"$work/win64.configure.log" 2>&1 || { cat "$work/win64.configure.log"; exit 1; }
if [ "$startup_only" -eq 1 ]; then
  targets=(Dravex probe minimal_window minimal_window_manifest)
else
  targets=(Dravex acadsim plot_wall probe minimal_window minimal_window_manifest dv_extract)
fi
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

if [ "$startup_only" -eq 0 ]; then
# --- plot run -------------------------------------------------------------------------------------
samples="$root/tests/data/drawings"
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

# --- drop -----------------------------------------------------------------------------------------
note "drop sets"
python3 bench/make_drop.py "$work" "$samples/a3-1to1.dwg"
count_label=5101  # IDC_dwgNoLabel
for r in $(seq "$drop_rounds"); do
  for set in drop1000:1000 drop10000:10000 zip2000.zip:2000; do
    name="${set%%:*}"; count="${set##*:}"
    f="$(dravex_folder)"
    dv_wine "$bin/probe.exe" text "$count_label" "$count" "$(winpath "$f/Dravex.exe")" "$(winpath "$work/$name")" \
      </dev/null >"$work/raw/drop-$name-$r.txt" 2>&1 || note "drop $name round $r failed"
  done
done

# The unpacking alone, as the ZIP drop does it, for its share of that drop.
for r in $(seq "$drop_rounds"); do
  rm -rf "$work/unpacked"; mkdir -p "$work/unpacked"
  t0="$(date +%s%N)"
  dv_wine "$bin/dv_extract.exe" "$(winpath "$work/zip2000.zip")" "$(winpath "$work/unpacked")" </dev/null >/dev/null 2>&1 \
    || note "unpacking round $r failed"
  echo "unpack_ms $(( ($(date +%s%N) - t0) / 1000000 ))" >"$work/raw/unpack-$r.txt"
done
rm -rf "$work/unpacked"
fi  # startup_only

# --- start-up -------------------------------------------------------------------------------------
note "start-up: $start_rounds round(s)"
for r in $(seq "$start_rounds"); do
  dv_wine "$bin/probe.exe" shown "$(winpath "$bin/minimal_window.exe")" </dev/null >"$work/raw/start-minimal-$r.txt" 2>&1 || true
  dv_wine "$bin/probe.exe" shown "$(winpath "$bin/minimal_window_manifest.exe")" </dev/null \
    >"$work/raw/start-manifest-$r.txt" 2>&1 || true
  f="$(dravex_folder)"
  dv_wine "$bin/probe.exe" shown "$(winpath "$f/Dravex.exe")" </dev/null >"$work/raw/start-dravex-$r.txt" 2>&1 || true
done

if [ "$startup_only" -eq 0 ]; then
# --- extraction -----------------------------------------------------------------------------------
note "extraction: $archive_rounds round(s)"
mkdir -p "$root/build/bench-archive"
build/native/bin/make_lzh "$root/build/bench-archive"
bash bench/archive.sh "$archive_rounds" >"$work/raw/archive.txt" \
  || { cat "$work/raw/archive.txt" >&2; note "extraction failed; its figures are left out"; }
fi  # startup_only

note "load after: $(cut -d' ' -f1-3 /proc/loadavg); $(( $(date +%s) - started )) s"
only=()
[ "$startup_only" -eq 1 ] && only=(--startup)
python3 bench/table.py "$work/raw" "$plot_count" "$command_wait" "$(cut -d' ' -f1-3 /proc/loadavg)" "${only[@]}"
