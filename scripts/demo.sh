#!/usr/bin/env bash
# The demo: Dravex plots a batch of sample drawings through acadsim, the AutoCAD stand-in.
#
#   bash scripts/demo.sh                  build, plot with button No.1, screenshots, table of plots
#   bash scripts/demo.sh --interactive    with a real display: leave Dravex open for you instead
#
# It installs what is missing (scripts/setup.sh), builds the release package for 64-bit Windows
# (scripts/package.sh x64) and unpacks it into build/demo/Dravex/, so that the demo runs what users get.
# Beside it: acadsim.exe with its acadsim.ini in build/demo/acadsim/ (standing in for an installed
# AutoCAD) and sample drawings in build/demo/drawings/.  The program folder's dravex20.ini names
# acadsim.exe as AutoCAD, as "AutoCAD設定" would.  Dravex starts under Wine (on a virtual display when
# there is none) with the drawings on its command line; the demo presses plot button No.1, waits for
# the closing message, saves screenshots into build/demo/*.png and prints what acadsim plotted (its
# plot journal build/demo/acadsim/acadsim-plots.jsonl).
#
# DEMO_BUILD_DIR chooses another build tree for acadsim and drive, DEMO_WINEPREFIX another Wine prefix.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

interactive=0
for arg in "$@"; do
  case "$arg" in
    --interactive) interactive=1 ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) echo "demo: unknown argument $arg (see --help)" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh || { echo "demo: setup failed (its output is above)" >&2; exit 1; }
source scripts/lib/env.sh
if [ -n "${DEMO_WINEPREFIX:-}" ]; then export WINEPREFIX="$DEMO_WINEPREFIX"; fi

build="${DEMO_BUILD_DIR:-build/win64}"
demo="$root/build/demo"
mkdir -p build

echo "== the release package (scripts/package.sh x64)"
bash scripts/package.sh x64
version="$(sed -nE 's/^project\(Dravex VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)"

echo "== building acadsim and drive in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake \
  >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)" --target acadsim drive \
  >"$build.demo-build.log" 2>&1 || { grep -vE '^\[[0-9]+/[0-9]+\] ' "$build.demo-build.log" | tail -60; exit 1; }
bin="$root/$build/bin"

echo "== program folder $demo/Dravex, unpacked from build/package/Dravex-$version-x64.zip"
rm -rf "$demo"
mkdir -p "$demo/drawings" "$demo/acadsim"
unzip -q "build/package/Dravex-$version-x64.zip" -d "$demo"
cp "$bin/acadsim.exe" "$demo/acadsim/"
samples=(a3-1to1.dwg a3-1to100.dwg dimscale50.dwg layout-current.dwg three-layouts.dwg plain.dxf 平面図.dwg 三つのレイアウト.dwg)
for s in "${samples[@]}"; do cp "tests/data/drawings/$s" "$demo/drawings/"; done
mkdir -p "$demo/Plotters"
touch "$demo/Plotters/DWG To PDF.pc3" "$demo/Plotters/LBP-A3 Printer" "$demo/Plotters/Unknown Plotter.pc3"
# acadsim takes a moment per drawing and plot, so that the progress can be watched.  Its journals
# go to its own folder.
printf '[acadsim]\r\nJournalDir=\r\n[Delays]\r\nOpen=300\r\nPlot=400\r\n' >"$demo/acadsim/acadsim.ini"
# acadsim.exe stands in for AutoCAD; model space plots at the scale calculated from DIMSCALE.  The
# shipped settings (the macros) stay.  The paper acquisition asks acadsim for two of its devices and
# one it does not know.
# Wine shows the Unix root as drive Z:.
demo_win="Z:${demo//\//\\}"
python3 scripts/lib/ini_set.py "$demo/Dravex/dravex20.ini" MainWindow "AcadExePath=$demo_win\\acadsim\\acadsim.exe" \
  PrintMode=0 ModelScalePrint=1 "AcadPrtDvDir=$demo_win\\Plotters" ONLYPC3=1

# A real display is used as it is; otherwise wine_start starts a virtual one.
real_display=0
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then real_display=1; fi
if [ "$interactive" -eq 1 ] && [ "$real_display" -eq 0 ]; then
  echo "demo: --interactive needs a display (DISPLAY); running the automatic demo instead"
  interactive=0
fi

wine_start
trap 'wine_stop' EXIT
drive() { dv_wine "$bin/drive.exe" "$@"; }

cd "$demo/Dravex"
if [ "$interactive" -eq 1 ]; then
  echo "== Dravex is open with the sample drawings; press a plot button.  Close it to end the demo."
  dv_wine Dravex.exe "$demo_win\\drawings" >/dev/null 2>&1
  exit 0
fi

echo "== starting Dravex with the sample drawings"
dv_wine Dravex.exe "$demo_win\\drawings" >/dev/null 2>&1 &
main="Dravex 2.31"
drive wait-window "$main" 60000 || { echo "demo: Dravex's main window did not appear" >&2; exit 1; }
sleep 1
shot() {  # window title, file: the screen cut to the window
  local rect
  rect="$(drive rect "$1")" || return 0
  read -r x y w h <<<"$rect"
  import -window root "$demo/screen.png"
  convert "$demo/screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$2"
}
shoot_dialog() {  # window title, file, button that closes it, [wait in ms]
  drive wait-window "$1" "${4:-20000}" || return 0
  sleep 1
  shot "$1" "$2"
  drive click "$1" "$3"
  drive wait-gone "$1" 20000 || true
}
shot "$main" "$demo/main-window.png"
echo "   drawings in the tree: $(drive text "$main" "#5101")"

echo "== pressing plot button No.1 ($(drive text "$main" "#5104"))"
drive click "$main" "#5104"
if drive wait-window "Dravexメッセージ" 60000; then
  # A few sheets into the run, so that the progress bar shows some progress.
  for _ in $(seq 300); do
    [ "$(cat "$demo/acadsim/acadsim-plots.jsonl" 2>/dev/null | wc -l)" -ge 3 ] && break
    sleep 0.1
  done
  shot "Dravexメッセージ" "$demo/progress-window.png"
  import -window root "$demo/screen-during-plot.png"
fi
done_text="   印刷が終わりました      "
if ! drive wait-message "$done_text" 300000; then
  echo "demo: the run did not end with \"$done_text\"" >&2
  drive read-message 1000 >&2 || true
  exit 1
fi
echo "   Dravex: \"$(drive read-message 1000)\""
shot "Dravex メッセージ" "$demo/end-message.png"
drive answer OK
sleep 1
shot "$main" "$demo/main-window-after.png"
# After the run: opening the add/delete dialog saves the columns the user touched into the set.
echo "== the settings window (設定 > 環境設定), collapsed and open, and its add/delete dialog"
setting="Dravex 環境設定"
drive menu "$main" 5011
if drive wait-window "$setting" 20000; then
  sleep 1
  shot "$setting" "$demo/settings-window.png"
  drive click "$setting" "開く"
  sleep 1
  shot "$setting" "$demo/settings-window-open.png"
  drive click "$setting" "追加 削除"
  shoot_dialog "印刷ボタンの追加と削除" "$demo/settings-sets-dialog.png" "閉じる"
  echo "== its paper definitions, additional macros and paper acquisition"
  drive click "$setting" "用紙定義"
  shoot_dialog "用紙サイズ登録" "$demo/settings-paper-sizes.png" "キャンセル"
  drive click "$setting" "さらに詳細"
  shoot_dialog "更に詳細設定" "$demo/settings-more-macros.png" "ｷｬﾝｾﾙ"
  drive click "$setting" "ﾌﾟﾛｯﾀ用紙取得"
  # The device acadsim does not know is listed in "Dravexメッセージ" at the end.
  shoot_dialog "Dravexメッセージ" "$demo/paper-acquisition-failed-devices.png" "OK" 120000
  echo "   plot.ini after the paper acquisition:"
  tr -d '\r' <"$demo/Dravex/plot.ini" | iconv -c -f CP932 -t UTF-8 | sed 's/^/     /' || true
  drive click "$setting" "ｷｬﾝｾﾙ"
  drive wait-gone "$setting" 20000 || true
fi
echo "== the scale check (尺度): its progress window and the table"
drive click "$main" "#5109"
if drive wait-window "尺度チェック中" 60000; then
  # Once the first drawing is in hand, so that the window says which.
  for _ in $(seq 100); do
    [ -n "$(drive text "尺度チェック中" "#3202" 2>/dev/null)" ] && break
    sleep 0.1
  done
  shot "尺度チェック中" "$demo/scale-check-progress.png"
fi
# "閉じる" also quits AutoCAD.
shoot_dialog "尺度チェック" "$demo/scale-check-window.png" "閉じる" 300000
drive close "$main"
drive wait-gone "$main" 20000 || true
rm -f "$demo/screen.png"

echo "== what acadsim plotted (build/demo/acadsim/acadsim-plots.jsonl)"
python3 - "$demo/acadsim/acadsim-plots.jsonl" <<'PY'
import json, sys, unicodedata

def width(s):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in s)

def pad(s, n):
    return s + " " * (n - width(s))

rows = []
for line in open(sys.argv[1], encoding="utf-8"):
    if line.strip():
        r = json.loads(line)
        name = r["drawing"].replace("\\", "/").rsplit("/", 1)[-1]
        out = r["file"].replace("\\", "/").rsplit("/", 1)[-1] if r["file"] else "(printer " + r["device"] + ")"
        rows.append((name, r["layout"], r["scale"], r["paper"], out))
head = ("drawing", "layout", "scale", "paper", "output")
cols = [max(width(x) for x in col) for col in zip(head, *rows)]
for row in [head, tuple("-" * n for n in cols)] + rows:
    print("  " + "  ".join(pad(v, n) for v, n in zip(row, cols)).rstrip())
print("  %d sheets plotted" % len(rows))
PY
echo "== screenshots: $(cd "$demo" && ls *.png | tr '\n' ' ')"
