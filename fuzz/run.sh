#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (ASan + UBSan) and runs each for a while.
#   fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]     (default 60 s; targets lzh zip names)
# Seeds: the shared LZH corpus and the ZIP archives the tests make.  Findings land in
# build/fuzz/crashes/.  Not part of the normal build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds="${1:-60}"
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(lzh zip names)

CXX="${CXX_FUZZ:-clang++}"
if ! command -v "$CXX" >/dev/null; then
  echo "fuzz: $CXX not found (Debian package clang)" >&2
  exit 1
fi
# libFuzzer's runtime comes with Debian's libclang-rt-<version>-dev.
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! "$CXX" -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  ver="$("$CXX" --version | sed -nE 's/.*clang version ([0-9]+).*/\1/p' | head -1)"
  echo "fuzz: installing libclang-rt-$ver-dev"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get install -y -qq --no-install-recommends "libclang-rt-$ver-dev" >/dev/null
fi

out="$root/build/fuzz"
mkdir -p "$out/crashes"
# The readers and the portable base library they use (CP932).
sources=(src/archive/crc.cpp src/archive/lzh_decode.cpp src/archive/lzh_reader.cpp src/archive/names.cpp
         src/archive/source.cpp src/archive/times.cpp src/archive/zip_reader.cpp src/archive/nfc_table.cpp
         src/base/*.cpp)
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc -Ifuzz)

# Seed corpora.
seeds="$out/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/lzh" "$seeds/zip" "$seeds/names"
testdata="$root/../shared/testdata/lzh"
if [ -d "$testdata" ]; then
  find "$testdata" -type f \( -name '*.lzh' -o -name '*.lzs' \) -size -200k -exec cp {} "$seeds/lzh/" \; 2>/dev/null || true
fi
python3 tests/unit/archive/make_zip_fixtures.py "$out/zipfix" >/dev/null 2>&1 || true
find "$out/zipfix" -name '*.zip' -size -200k -exec cp {} "$seeds/zip/" \; 2>/dev/null || true
printf '\x94\x5c\x97\xcd\x5c\x95\x5c\x83\x5c.txt' >"$seeds/names/sjis"
printf '../a/..\\\\C:/CON.txt' >"$seeds/names/trav"

status=0
for t in "${targets[@]}"; do
  echo "fuzz: building $t"
  "$CXX" "${flags[@]}" "fuzz/${t}_fuzz.cpp" "${sources[@]}" -lz -o "$out/${t}_fuzz"
  mkdir -p "$out/corpus/$t"
  echo "fuzz: running $t for ${seconds}s"
  (cd "$out/crashes" && "$out/${t}_fuzz" -max_total_time="$seconds" -max_len=262144 -timeout=20 \
      -rss_limit_mb=2048 -print_final_stats=1 "$out/corpus/$t" "$seeds/$t") >"$out/$t.log" 2>&1 || status=1
  tail -n 12 "$out/$t.log"
done
[ "$status" -eq 0 ] && echo "fuzz: no findings" || echo "fuzz: findings, see $out/crashes and $out/*.log"
exit "$status"
