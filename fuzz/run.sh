#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (ASan + UBSan) and runs each for a while.
#   fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]     (default 60 s; default targets: all below)
# Targets: the archive readers (lzh zip names), the profile reader (profile), the CP932 codec (cp932),
# CSV read back (csv: the run's record) and the readers of AutoCAD's text (acadtext, paper: the paper
# listing, scalereply: the scale check's replies).
# Each target starts from its stored corpus fuzz/corpus/<target>/ and its seeds; after the run the
# stored corpus is replaced by a minimised merge of the old one and what the run found, so commit
# fuzz/corpus/ after a run.  Findings land in build/fuzz/crashes/.  Not part of the normal build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds="${1:-60}"
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(lzh zip names profile cp932 csv acadtext paper scalereply)

CXX="${CXX_FUZZ:-clang++}"
# clang and libFuzzer's runtime (Debian's libclang-rt-<version>-dev) through the project's setup, which
# installs only what is missing and says why when it cannot.
if ! command -v "$CXX" >/dev/null; then
  [ "$CXX" = clang++ ] || { echo "fuzz: $CXX not found" >&2; exit 1; }
  bash scripts/setup.sh clang || { echo "fuzz: clang could not be installed" >&2; exit 1; }
fi
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! "$CXX" -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  ver="$("$CXX" --version | sed -nE 's/.*clang version ([0-9]+).*/\1/p' | sed -n 1p)"
  [ -n "$ver" ] || { echo "fuzz: cannot tell the version of $CXX" >&2; exit 1; }
  bash scripts/setup.sh "libclang-rt-$ver-dev" || { echo "fuzz: libFuzzer's runtime could not be installed" >&2; exit 1; }
fi

out="$root/build/fuzz"
mkdir -p "$out/crashes"
# The time-out of one input is wall-clock time: on a busy machine a process at low priority can
# stand still for tens of seconds, so it is generous; an input that is really slow still shows.
timeout="${FUZZ_TIMEOUT:-120}"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc -Ifuzz)
base_sources=(src/base/*.cpp)
archive_sources=(src/archive/crc.cpp src/archive/lzh_decode.cpp src/archive/lzh_reader.cpp src/archive/names.cpp
                 src/archive/source.cpp src/archive/times.cpp src/archive/zip_reader.cpp
                 src/archive/nfc_table.cpp)
acad_text_sources=(src/acad/kv_control.cpp src/acad/command_line.cpp src/acad/reply.cpp src/desk/desktop.cpp src/plot/calc.cpp
                   src/store/paperfile.cpp)
# The paper listing and the scale check's replies are read inside classes that drive AutoCAD; their
# targets call the readers' own functions and link the classes around them.
acad_macro_sources=(src/acad/acad_macro.cpp src/acad/command_line.cpp src/acad/reply.cpp src/acad/drawing_sequences.cpp
                    src/acad/kv_control.cpp src/desk/guarded.cpp src/desk/desktop.cpp src/desk/message_box.cpp)
paper_sources=(src/settings/paper_acquisition.cpp src/store/paperfile.cpp "${acad_macro_sources[@]}")
scale_reply_sources=(src/scale/scale_check.cpp src/scale/scale_data.cpp src/scale/scale_set.cpp
                     "${acad_macro_sources[@]}")

# The sources each target is built from, and the longest input it gets.
sources_for() {
  case "$1" in
    lzh|zip|names) echo "${archive_sources[@]} ${base_sources[@]}" ;;
    profile|cp932|csv) echo "${base_sources[@]}" ;;
    acadtext) echo "${acad_text_sources[@]} ${base_sources[@]}" ;;
    paper) echo "${paper_sources[@]} ${base_sources[@]}" ;;
    scalereply) echo "${scale_reply_sources[@]} ${base_sources[@]}" ;;
    *) echo "fuzz: unknown target $1" >&2; return 1 ;;
  esac
}
max_len_for() {
  case "$1" in
    lzh|zip) echo 262144 ;;
    *) echo 8192 ;;
  esac
}

# Seeds.
seeds="$out/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{lzh,zip,names,profile,cp932,csv,acadtext,paper,scalereply}
testdata="$root/../shared/testdata/lzh"
if [ -d "$testdata" ]; then
  find "$testdata" -type f \( -name '*.lzh' -o -name '*.lzs' \) -size -200k -exec cp {} "$seeds/lzh/" \; 2>/dev/null || true
fi
python3 tests/unit/archive/make_zip_fixtures.py "$out/zipfix" >/dev/null 2>&1 || true
find "$out/zipfix" -name '*.zip' -size -200k -exec cp {} "$seeds/zip/" \; 2>/dev/null || true
printf '\x94\x5c\x97\xcd\x5c\x95\x5c\x83\x5c.txt' >"$seeds/names/sjis"
printf '../a/..\\\\C:/CON.txt' >"$seeds/names/trav"
find dist -name '*.ini' -size -64k -exec cp {} "$seeds/profile/" \; 2>/dev/null || true
cp tools/acadsim/acadsim.example.ini "$seeds/profile/" 2>/dev/null || true
printf '[A]\r\nK= "x" \r\n;c\r\n[a]\r\nk=2\r\nCount=3\r\nItem0=\x83\x5c\r\n' >"$seeds/profile/small"
printf '\x83\x5c\x94\x5c\x81\x60\x87\x40\xed\x40\xfa\x5c\x80\xa0\xfd\x82' >"$seeds/cp932/mixed"
printf 'a\xe2\x80\x94\xef\xbd\x9e\xc2\xa5\xf0\x9f\x98\x80\xed\xa0\x80' >"$seeds/cp932/utf8"
printf '\xef\xbb\xbf時刻,図面\r\n2026/12/17 20:30:15,"a,""b""\r\nc",'"'"'=1,-2\r\n,\n"x' >"$seeds/csv/record"
printf 'コマンド: ' >"$seeds/acadtext/prompt"
printf '縮尺を指定 <1:100>: ' >"$seeds/acadtext/default"
printf 'ファイル名を入力 <C:\\dwg.x\\a-Model.plt>: ' >"$seeds/acadtext/plotfile"
printf '0.0000,12.5000' >"$seeds/acadtext/point"
printf 'AutoCAD テキスト ウィンドウ - a.dwg' >"$seeds/acadtext/title"
printf 'コマンド: -LAYOUT\r\nレイアウト オプションを入力:?\r\nアクティブ レイアウト: Model\r\nレイアウト "Layout1" ブロック名 "*Paper_Space"\r\nレイアウト "配置 2" ブロック名 "*Paper_Space0"\r\n' >"$seeds/acadtext/history"

printf 'コマンド: -PLOT\r\n詳細な印刷環境設定? [はい(Y)/いいえ(N)] <いいえ>: Y\r\n出力デバイス名を入力 <なし>: DWG To PDF.pc3\r\n使用可能な用紙サイズ:\r\n  ISO A4 (297.00 x 210.00 mm)\r\n\tISO A3 (420.00 x 297.00 mm) \r\n\r\n用紙サイズを入力 <ISO A4>: ' >"$seeds/paper/listing"
printf '使用可能な用紙サイズ:\n A1\r使用可能な用紙サイズ:\r\nA0\r\n' >"$seeds/paper/twice"
# Three command lines: the answers to DIMSCALE, LIMMIN and LIMMAX.
printf 'DIMSCALE の新しい値を入力 <100.0000>: \nLIMMIN の新しい値を入力 <0.0000,0.0000>: \nLIMMAX の新しい値を入力 <84100.0000,59400.0000>: ' >"$seeds/scalereply/limits"
printf 'DIMSCALE の新しい値を入力 <1.0000>: \nLIMMIN = 0.0000,0.0000 (読み込み専用)\nコマンド: ' >"$seeds/scalereply/layout"
printf '<1>: \n<0,0>: \n<12.0000,9.0000>: ' >"$seeds/scalereply/unset"
printf '<1>: \n<-1e300,0>: \n<1e300,-0.5e-3>: ' >"$seeds/scalereply/huge"

for t in "${targets[@]}"; do sources_for "$t" >/dev/null || exit 2; done
status=0
for t in "${targets[@]}"; do
  read -r -a srcs <<<"$(sources_for "$t")"
  echo "fuzz: building $t"
  "$CXX" "${flags[@]}" "fuzz/${t}_fuzz.cpp" "${srcs[@]}" -lz -o "$out/${t}_fuzz"
  stored="$root/fuzz/corpus/$t"
  work="$out/work/$t"
  mkdir -p "$stored" "$work" "$seeds/$t"
  echo "fuzz: running $t for ${seconds}s"
  (cd "$out/crashes" && "$out/${t}_fuzz" -max_total_time="$seconds" -max_len="$(max_len_for "$t")" -timeout="$timeout" \
      -rss_limit_mb=2048 -print_final_stats=1 "$work" "$stored" "$seeds/$t") >"$out/$t.log" 2>&1 || status=1
  tail -n 12 "$out/$t.log"
  # Keep only the inputs that add coverage.
  rm -rf "$stored.new"
  mkdir -p "$stored.new"
  if (cd "$out/crashes" && "$out/${t}_fuzz" -merge=1 -max_len="$(max_len_for "$t")" "$stored.new" "$stored" "$work" \
        "$seeds/$t") >"$out/$t.merge.log" 2>&1; then
    rm -rf "$stored" && mv "$stored.new" "$stored"
    echo "fuzz: $t corpus $(find "$stored" -type f | wc -l) files, $(du -sk --apparent-size "$stored" | cut -f1) KiB"
  else
    rm -rf "$stored.new"
    echo "fuzz: $t corpus merge failed, see $out/$t.merge.log"
  fi
done
[ "$status" -eq 0 ] && echo "fuzz: no findings" || echo "fuzz: findings, see $out/crashes and $out/*.log"
exit "$status"
