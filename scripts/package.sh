#!/usr/bin/env bash
# The release package: the program folder that a Windows user unzips anywhere and runs.
#
#   bash scripts/package.sh         writes build/package/Dravex-<version>-x64.zip and Dravex-<version>-x86.zip
#   bash scripts/package.sh x64     only the one for 64-bit Windows (the demo's: it builds one tree)
#
# It installs what is missing (scripts/setup.sh), builds Dravex.exe, KvSaveOK4.exe and KvSaveOK4sub.exe
# in the Release trees build/win64 and build/win32 (the trees of scripts/test.sh, so whatever is built
# there already is not built again), and assembles for each architecture the folder "Dravex" from what
# dist/ holds and the three programs, without their symbols.  The version is the project's (CMakeLists.txt).
# The zip entries are in a fixed order and dated at the last commit, and their names are ASCII, which
# every unzip tool of Windows reads alike.  acadsim, drive and the test programs are not shipped.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

arches=(x64 x86)
case "${1:-}" in
  "") ;;
  x64|x86) arches=("$1") ;;
  -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
  *) echo "package: unknown argument $1 (see --help)" >&2; exit 2 ;;
esac

bash scripts/setup.sh || { echo "package: setup failed (its output is above)" >&2; exit 1; }
version="$(sed -nE 's/^project\(Dravex VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)"
[ -n "$version" ] || { echo "package: no version in CMakeLists.txt" >&2; exit 1; }
programs=(Dravex KvSaveOK4 KvSaveOK4sub)
out="$root/build/package"
mkdir -p build

# The date of every file in the zips: the last commit's, or now outside a checkout.
stamp="$(git log -1 --format=%ct 2>/dev/null || date +%s)"

package() {  # architecture, tree, toolchain file, tool prefix
  local arch="$1" tree="$2" toolchain="$3" prefix="$4"
  echo "== $arch: building ${programs[*]} in build/$tree"
  cmake -S . -B "build/$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="cmake/$toolchain" \
    >"build/$tree.configure.log" 2>&1 || { cat "build/$tree.configure.log"; return 1; }
  cmake --build "build/$tree" -j "$(nproc)" --target "${programs[@]}" >"build/$tree.package.log" 2>&1 \
    || { grep -vE '^\[[0-9]+/[0-9]+\] ' "build/$tree.package.log" | tail -60; return 1; }

  local name="Dravex-$version-$arch"
  local stage="$out/$name"
  rm -rf "$stage" "$out/$name.zip"
  mkdir -p "$stage/Dravex"
  cp -r dist/. "$stage/Dravex/"
  local p
  for p in "${programs[@]}"; do
    "$prefix-strip" -o "$stage/Dravex/$p.exe" "build/$tree/bin/$p.exe"
  done
  find "$stage" -exec touch -h -d "@$stamp" {} +
  # Directory entries too, so that empty folders of dist/ come along.
  (cd "$stage" && find Dravex | LC_ALL=C sort | TZ=UTC zip -X -q -9 "$out/$name.zip" -@)
  echo "   build/package/$name.zip: $(unzip -Z1 "$out/$name.zip" | grep -vc '/$') files"
}

for arch in "${arches[@]}"; do
  case "$arch" in
    x64) package x64 win64 mingw-x86_64.cmake x86_64-w64-mingw32 ;;
    x86) package x86 win32 mingw-i686.cmake i686-w64-mingw32 ;;
  esac
done
