#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the three trees and the benchmark programs,
# runs CTest natively and under Wine, builds the release package from the Windows trees and checks it
# (its contents and programs, and a plot from the unpacked x64 package under Wine), checks the
# formatting of what was changed and that every include of src/ runs down its layers, and ends with
# one line "N passed, N failed".
#
#   scripts/test.sh            everything (CI)
#   scripts/test.sh --native   the quick loop while editing: the native tree and its tests, the
#                              formatting check and the layer check
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

native_only=0
case "${1:-}" in
  "") ;;
  --native) native_only=1 ;;
  *) echo "usage: scripts/test.sh [--native]" >&2; exit 2 ;;
esac

bash scripts/setup.sh || { echo "setup failed (its output is above)"; echo "0 passed, 1 failed"; exit 1; }
source scripts/lib/env.sh
source scripts/lib/format.sh

jobs="$(nproc)"
build_tree() {  # name, extra cmake args...
  local name="$1"; shift
  cmake -S . -B "build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >"build/$name.configure.log" 2>&1 \
    || { cat "build/$name.configure.log"; return 1; }
  local rc
  cmake --build "build/$name" -j "$jobs" >"build/$name.build.log" 2>&1
  rc=$?
  grep -vE '^\[[0-9]+/[0-9]+\] ' "build/$name.build.log" | tail -80
  return "$rc"
}

mkdir -p build
failed_build=0
build_tree native || failed_build=1
if [ "$native_only" -eq 0 ]; then
  build_tree win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake || failed_build=1
  build_tree win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake || failed_build=1
fi
if [ "$failed_build" -ne 0 ]; then
  echo "build failed"
  echo "0 passed, 1 failed"
  exit 1
fi

passed=0; failed=0
# The benchmark programs are not in the default build; built here, they keep up with the code.
build_bench() {  # tree
  if cmake --build "build/$1" --target bench_programs -j "$jobs" >"build/$1.bench.log" 2>&1; then
    passed=$((passed + 1))
  else
    grep -vE '^\[[0-9]+/[0-9]+\] ' "build/$1.bench.log" | tail -40
    echo "bench programs ($1): FAILED (build/$1.bench.log)"
    failed=$((failed + 1))
  fi
}
echo "== benchmark programs"
build_bench native
if [ "$native_only" -eq 0 ]; then build_bench win64; fi

run_ctest() {  # tree, parallel jobs
  local log="build/$1.ctest.log"
  (cd "build/$1" && ctest --output-on-failure -j "$2" --timeout 300) >"$log" 2>&1
  local rc=$?
  # Show failures in full, then the summary.
  sed -n '/The following tests FAILED/,$p' "$log"
  grep -E '^[0-9]+% tests passed' "$log" || true
  local total fail
  total="$(sed -nE 's/.*tests failed out of ([0-9]+).*/\1/p' "$log" | tail -1)"
  fail="$(sed -nE 's/.* ([0-9]+) tests failed out of.*/\1/p' "$log" | tail -1)"
  total="${total:-0}"; fail="${fail:-0}"
  if [ "$rc" -ne 0 ] && [ "$fail" -eq 0 ]; then
    grep -B5 -A30 -iE 'error|fail' "$log" | tail -60
    fail=1; total=$((total + 1))
  fi
  passed=$((passed + total - fail)); failed=$((failed + fail))
}

echo "== native tests"
run_ctest native "$jobs"

# The package is made from the trees built above: packaging adds no build of its own.
package_ok=0
if [ "$native_only" -eq 0 ]; then
  echo "== release package"
  if bash scripts/package.sh >build/package.log 2>&1; then
    package_ok=1; passed=$((passed + 1))
    version="$(sed -nE 's/^project\(Dravex VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)"
    checks="$(python3 tests/package/check_package.py build/package dist "$version" 2>&1)"
    grep -v '^ok ' <<<"$checks"
    passed=$((passed + $(grep -c '^ok ' <<<"$checks")))
    failed=$((failed + $(grep -c '^FAIL ' <<<"$checks")))
    if ! grep -qE '^(ok|FAIL) ' <<<"$checks"; then failed=$((failed + 1)); fi
    echo "package checks: $(grep -c '^ok ' <<<"$checks") passed"
  else
    tail -40 build/package.log
    echo "package: FAILED (build/package.log)"
    failed=$((failed + 1))
  fi
fi

if [ "$native_only" -eq 0 ]; then
  echo "== Windows tests under Wine"
  wine_start
  # One at a time: the Wine tests share one desktop, and a window one of them brings up takes the
  # focus, the clipboard or the place of AutoCAD from another.  Most of them hold locks that
  # serialise them anyway; run side by side they gained under a tenth of the time.
  run_ctest win64 1
  if [ "$package_ok" -eq 1 ]; then
    smoke="$(DV_WINE_RUNNING=1 bash tests/package/smoke_wine.sh 2>&1)"
    echo "$smoke" | tail -5
    if [ "$(tail -1 <<<"$smoke")" = "ok package smoke" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
  fi
  wine_stop
fi

echo "== formatting"
if check_format; then passed=$((passed + 1)); else failed=$((failed + 1)); fi

echo "== layers"
if python3 scripts/check_layers.py; then passed=$((passed + 1)); else failed=$((failed + 1)); fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
