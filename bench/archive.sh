#!/usr/bin/env bash
# Extraction speed of dv_archive against lhasa (LZH) and Info-ZIP's unzip (ZIP).
#   bench/archive.sh [ROUNDS]      (default 10)
# LZH: the large archives of the shared corpus (lh5_long.lzh, 1.2 MB of text; h2_lh7.lzh) and, when
# bench/run.sh has made them with the tests' LZH writer, stored64.lzh (64 MiB) and drawings2000.lzh
# (2 000 small members in 40 folders).
# ZIP: a 64 MiB deflated text archive and a stored one, made here with python3.
# Each round runs both extractors one after the other; the figures are medians, and the ratio is
# the median of the rounds' ratios.  One line per archive starts with "result" for bench/run.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
rounds="${1:-10}"
work="$root/build/bench-archive"
mkdir -p "$work"

echo "bench: building dv-extract"
g++ -std=c++20 -O2 -DNDEBUG -Isrc bench/extract_main.cpp src/archive/crc.cpp src/archive/extract.cpp \
    src/archive/lzh_decode.cpp src/archive/lzh_reader.cpp src/archive/names.cpp src/archive/source.cpp \
    src/archive/times.cpp src/archive/zip_reader.cpp src/archive/out_file_posix.cpp src/archive/nfc_table.cpp \
    src/base/*.cpp \
    -lz -o "$work/dv-extract"

lzh="$root/../shared/testdata/lzh/archives"
python3 - "$work" <<'PY'
import os, sys, zipfile
out = sys.argv[1]
text = "".join("%08d drawing A1-%05d.dwg scale 1/%d\n" % (i, i % 99991, 50 + i % 7) for i in range(1_800_000)).encode()
for name, method in (("text64.zip", zipfile.ZIP_DEFLATED), ("stored64.zip", zipfile.ZIP_STORED)):
    path = os.path.join(out, name)
    if not os.path.exists(path):
        with zipfile.ZipFile(path, "w", method) as z:
            z.writestr("list.txt", text)
PY

now() { date +%s.%N; }
# seconds COMMAND...: runs the command once into a fresh folder, prints the seconds it took.
seconds() {
  local dest="$work/out" t0 t1
  rm -rf "$dest"; mkdir -p "$dest"
  t0="$(now)"
  "$@" >/dev/null 2>&1 || { echo "bench: $1 failed" >&2; return 1; }
  t1="$(now)"
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }'
}
# compare ARCHIVE REFERENCE_NAME REFERENCE_COMMAND...: both extractors, ROUNDS rounds side by side.
compare() {
  local archive="$1" label="$2"; shift 2
  local ours=() theirs=() a b
  for _ in $(seq "$rounds"); do
    a="$(seconds "$work/dv-extract" "$archive" "$work/out")"
    b="$(seconds "$@")"
    ours+=("$a"); theirs+=("$b")
  done
  python3 - "$(basename "$archive")" "$(stat -c %s "$archive")" "$label" "${ours[*]}" "${theirs[*]}" <<'PY'
import statistics, sys
name, size, label, ours, theirs = sys.argv[1:]
ours = [float(x) for x in ours.split()]; theirs = [float(x) for x in theirs.split()]
ratio = statistics.median(a / b for a, b in zip(ours, theirs))
print("%s (%s bytes)" % (name, size))
print("  %-28s %8.1f ms" % ("dv_archive", 1000 * statistics.median(ours)))
print("  %-28s %8.1f ms" % (label, 1000 * statistics.median(theirs)))
print("result %s %s %.1f %.1f %.3f" % (name, label, 1000 * statistics.median(ours), 1000 * statistics.median(theirs), ratio))
PY
}

out="$work/out"
for a in "$lzh/lha213/lh5_long.lzh" "$lzh/explzh_723/h2_lh7.lzh" "$work/stored64.lzh" "$work/drawings2000.lzh"; do
  [ -f "$a" ] || { echo "bench: $a missing, skipped"; continue; }
  if command -v lha >/dev/null; then compare "$a" lhasa lha -xqfw="$out" "$a"; fi
done
for a in text64.zip stored64.zip; do
  if command -v unzip >/dev/null; then compare "$work/$a" unzip unzip -qo "$work/$a" -d "$out"; fi
done
rm -rf "$out"
