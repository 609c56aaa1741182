#!/usr/bin/env bash
# Registers xlsim.exe in the Wine prefix of the environment (WINEPREFIX) as the local automation
# server of "Excel.Application", or takes that registration out again.  The Wine tests of the Excel
# export run it before and after themselves.
#
#   xlsim-register.sh register <xlsim.exe>
#   xlsim-register.sh unregister
set -euo pipefail

clsid='{2F447F5C-CD89-4011-B964-C30226000FA5}'  # as in main.cpp
reg="$(mktemp --suffix=.reg)"
trap 'rm -f "$reg"' EXIT

case "${1:-}" in
  register)
    [ -f "${2:-}" ] || { echo "usage: $0 register <xlsim.exe>" >&2; exit 2; }
    exe="$(winepath -w "$(realpath "$2")" 2>/dev/null)"
    # .reg strings: backslashes doubled; the program path quoted, as COM appends " -Embedding".
    escaped="${exe//\\/\\\\}"
    lines=(
      'Windows Registry Editor Version 5.00' ''
      '[HKEY_CLASSES_ROOT\Excel.Application]' '@="xlsim"'
      '[HKEY_CLASSES_ROOT\Excel.Application\CLSID]' "@=\"$clsid\""
      "[HKEY_CLASSES_ROOT\\CLSID\\$clsid]" '@="xlsim"'
      "[HKEY_CLASSES_ROOT\\CLSID\\$clsid\\LocalServer32]" "@=\"\\\"$escaped\\\"\""
      "[HKEY_CLASSES_ROOT\\CLSID\\$clsid\\ProgID]" '@="Excel.Application"'
    )
    ;;
  unregister)
    lines=(
      'Windows Registry Editor Version 5.00' ''
      '[-HKEY_CLASSES_ROOT\Excel.Application]'
      "[-HKEY_CLASSES_ROOT\\CLSID\\$clsid]"
    )
    ;;
  *) echo "usage: $0 register <xlsim.exe> | unregister" >&2; exit 2 ;;
esac

printf '%s\r\n' "${lines[@]}" | iconv -f UTF-8 -t UTF-16 >"$reg"
LANG="${LANG:-ja_JP.UTF-8}" wine regedit /S "$reg" >/dev/null 2>&1
