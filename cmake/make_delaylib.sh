#!/bin/sh
# make_delaylib.sh TRIPLE IMPORT_LIB OUTPUT [-k]
# A delay-import library with every function of a mingw-w64 import library: the DLL's name and its
# exports read from the import library, written as a .def file and given to dlltool.
set -eu
triple="$1" lib="$2" out="$3" kill="${4:-}"
mkdir -p "$(dirname "$out")"
def="$out.def"
dll="$("$triple-dlltool" --identify "$lib")"
{
  echo "LIBRARY \"$dll\""
  echo "EXPORTS"
  # __imp_Name (64-bit) or __imp__Name@N (32-bit): the import thunks, one per function.
  if [ -n "$kill" ]; then
    "$triple-nm" "$lib" | sed -n 's/^.* I __imp__//p'
  else
    "$triple-nm" "$lib" | sed -n 's/^.* I __imp_//p'
  fi | sort -u
} >"$def"
"$triple-dlltool" $kill --input-def "$def" --output-delaylib "$out"
