#!/usr/bin/env bash
# Extraction speed of dv_archive against lhasa (LZH) and Info-ZIP's unzip (ZIP).
#   bench/archive.sh [ROUNDS]      (default 10)
# LZH: the large archives of the shared corpus (lh5_long.lzh, 1.2 MB of text; h2_lh7.lzh).
# ZIP: a 64 MiB deflated text archive and a stored one, made here with python3.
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
# time_it NAME COMMAND...: runs the command ROUNDS times into a fresh folder, prints seconds per run.
time_it() {
  local label="$1"; shift
  local dest="$work/out"
  local total=0 t0 t1
  for _ in $(seq "$rounds"); do
    rm -rf "$dest"; mkdir -p "$dest"
    t0="$(now)"
    "$@" >/dev/null 2>&1 || { echo "bench: $label failed" >&2; return 1; }
    t1="$(now)"
    total="$(awk -v a="$total" -v b="$t0" -v c="$t1" 'BEGIN { printf "%.6f", a + c - b }')"
  done
  awk -v l="$label" -v t="$total" -v n="$rounds" 'BEGIN { printf "  %-28s %8.1f ms\n", l, 1000 * t / n }'
}

out="$work/out"
for a in lha213/lh5_long.lzh explzh_723/h2_lh7.lzh; do
  [ -f "$lzh/$a" ] || { echo "bench: $lzh/$a missing, skipped"; continue; }
  echo "$a ($(stat -c %s "$lzh/$a") bytes)"
  time_it "dv_archive" "$work/dv-extract" "$lzh/$a" "$out"
  if command -v lha >/dev/null; then time_it "lhasa" lha -xqfw="$out" "$lzh/$a"; fi
done
for a in text64.zip stored64.zip; do
  echo "$a ($(stat -c %s "$work/$a") bytes)"
  time_it "dv_archive" "$work/dv-extract" "$work/$a" "$out"
  if command -v unzip >/dev/null; then time_it "unzip" unzip -qo "$work/$a" -d "$out"; fi
done
rm -rf "$out"
