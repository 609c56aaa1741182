#!/usr/bin/env bash
# The x64 release package under Wine, as a user meets it: unpacked into a folder whose path has blanks
# and Japanese, AcadExePath pointed at acadsim.exe (kept outside that folder, like a real AutoCAD), Dravex
# started from there with one sample drawing, plotted with button No.1, and closed.  Afterwards the
# folder may hold only what Dravex itself keeps there (its settings dravex20.ini, the temporary folder
# tmp\ and the temporary drawing tmp.dwg); anything else it left behind is a failure.
#
#   tests/package/smoke_wine.sh     (from the repository root, after scripts/package.sh and a build of
#                                    acadsim and drive in build/win64)
#
# It starts Wine itself unless DV_WINE_RUNNING=1 says the caller has.  Ends with "ok package smoke" or
# "FAIL package smoke: why".
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
source scripts/lib/env.sh

version="$(sed -nE 's/^project\(Dravex VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)"
zip="build/package/Dravex-$version-x64.zip"
bin="$root/build/win64/bin"
fail() { echo "FAIL package smoke: $*"; exit 1; }
[ -f "$zip" ] || fail "$zip is missing (scripts/package.sh)"
[ -f "$bin/acadsim.exe" ] && [ -f "$bin/drive.exe" ] || fail "acadsim.exe or drive.exe missing in build/win64/bin"

if [ "${DV_WINE_RUNNING:-0}" != 1 ]; then
  wine_start
  trap 'wine_stop' EXIT
fi

c="$WINEPREFIX/drive_c"
install="$c/Program Files/Dravex テスト"
folder="$install/Dravex"
winFolder='C:\Program Files\Dravex テスト\Dravex'
acad="$c/acadsim-smoke"
drawings="$c/図面 テスト"
rm -rf "$install" "$acad" "$drawings"
mkdir -p "$install" "$acad" "$drawings"
unzip -q "$zip" -d "$install" || fail "unzip"
cp "$bin/acadsim.exe" "$acad/"
printf '[acadsim]\r\nJournalDir=\r\n' >"$acad/acadsim.ini"
cp tests/data/drawings/a3-1to1.dwg "$drawings/"

# The user's first step: "AutoCAD設定" names AutoCAD's program (the shipped file keeps its macros).
python3 scripts/lib/ini_set.py "$folder/dravex20.ini" MainWindow 'AcadExePath=C:\acadsim-smoke\acadsim.exe' \
  || fail "dravex20.ini"

listing() { (cd "$folder" && find . -mindepth 1 | LC_ALL=C sort); }
before="$(listing)"

drive() { dv_wine "$bin/drive.exe" "$@"; }
main="Dravex 2.31"
(cd "$folder" && dv_wine "$winFolder\\Dravex.exe" 'C:\図面 テスト\a3-1to1.dwg' >/dev/null 2>&1) &
dravex=$!
end() {  # a failure: Dravex closed, its message boxes first
  for _ in 1 2 3; do drive answer OK 500 >/dev/null 2>&1 || break; done
  drive close "$main" >/dev/null 2>&1
  wait "$dravex" 2>/dev/null
  fail "$*"
}
drive wait-window "$main" 60000 >/dev/null || end "the main window did not show"
count="$(drive text "$main" "#5101")"
[ "$count" = 1 ] || end "the tree lists $count drawings, not the one of the command line"
drive click "$main" "#5104" >/dev/null || end "no plot button No.1"
drive wait-message "   印刷が終わりました      " 300000 >/dev/null \
  || end "the run did not end with its closing message: $(drive read-message 1000 2>&1)"
drive answer OK >/dev/null
drive close "$main" >/dev/null
drive wait-gone "$main" 30000 >/dev/null || end "Dravex did not close"
wait "$dravex"
# acadsim quits at the end of the run (AutoCAD自動終了); its last save is done once its window is gone.
drive wait-gone "~AutoCAD" 30000 >/dev/null || fail "acadsim did not quit at the end of the run"

# The drawing's layouts, each a sheet of the shipped button No.1 (the printer "LBP-A3 Printer").
plots="$(grep -c 'a3-1to1\.dwg.*"device":"LBP-A3 Printer"' "$acad/acadsim-plots.jsonl" 2>/dev/null)"
others="$(grep -vc 'a3-1to1\.dwg.*"device":"LBP-A3 Printer"' "$acad/acadsim-plots.jsonl" 2>/dev/null)"
[ "${plots:-0}" -ge 1 ] && [ "${others:-0}" = 0 ] \
  || fail "acadsim's plots are not the sheets of a3-1to1.dwg: $(cat "$acad/acadsim-plots.jsonl" 2>&1)"

# The run's record is written beside dravex20.ini, and ends with the run's end.
record="$(ls "$folder"/log/*.csv 2>/dev/null)"
[ "$(echo "$record" | grep -c .)" = 1 ] || fail "not one record of the run in log: $(echo $record)"
grep -q ',終了,' "$record" 2>/dev/null || fail "the run's record does not end with 終了: $(cat "$record" 2>&1)"

left="$(comm -13 <(printf '%s\n' "$before") <(listing) |
  grep -vE '^\./(dravex20\.ini|tmp|tmp/.*|tmp\.dwg|log|log/[0-9]{8}-[0-9]{6}\.csv)$')"
[ -z "$left" ] || fail "left in the program folder: $(echo $left)"
echo "ok package smoke"
