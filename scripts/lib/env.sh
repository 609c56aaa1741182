# Wine and X environment shared by test.sh and demo.sh.  Source it from the repository root.
# A Wine prefix under build/ that behaves like a Japanese Windows: code page 932 (LANG=ja_JP.UTF-8),
# Japanese system dialogs and font substitutes for "ＭＳ Ｐゴシック".

DV_ROOT="${DV_ROOT:-$(pwd)}"
export WINEPREFIX="$DV_ROOT/build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
DV_WINE_LANG=ja_JP.UTF-8

dv_wine() { LANG=$DV_WINE_LANG LC_ALL=$DV_WINE_LANG wine "$@"; }

wine_prefix() {
  if [ -f "$WINEPREFIX/.dravex-ready-2" ]; then return 0; fi
  echo "wine: creating prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  LANG=$DV_WINE_LANG LC_ALL=$DV_WINE_LANG wineboot -i >/dev/null 2>&1
  local reg="$DV_ROOT/build/fonts.reg"
  python3 - "$reg" <<'PY'
import sys
subst = {
    "ＭＳ Ｐゴシック": "IPAPGothic",
    "ＭＳ ゴシック": "IPAGothic",
    "ＭＳ Ｐ明朝": "IPAPMincho",
    "ＭＳ 明朝": "IPAMincho",
    "MS PGothic": "IPAPGothic",
    "MS Gothic": "IPAGothic",
    "MS UI Gothic": "IPAPGothic",
    "MS Shell Dlg": "IPAPGothic",
    "MS Shell Dlg 2": "IPAPGothic",
    "Tahoma": "IPAPGothic",
}
lines = ["Windows Registry Editor Version 5.00", "",
         r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]"]
lines += ['"%s"="%s"' % (k, v) for k, v in subst.items()]
# Unmanaged X11 windows: hiding or destroying a window under Xvfb without a window manager
# otherwise costs about two seconds each.
lines += ["", r"[HKEY_CURRENT_USER\Software\Wine\X11 Driver]", '"Managed"="N"']
open(sys.argv[1], "w", encoding="utf-16").write("\r\n".join(lines) + "\r\n")
PY
  LANG=$DV_WINE_LANG LC_ALL=$DV_WINE_LANG wine regedit /S "$reg" >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.dravex-ready-2"
}

DV_XVFB_PID=""
xvfb_start() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  local n
  # A display of our own.  Another test run on this machine may take the same number at the same
  # moment: then its server holds the lock, ours exits, and the next number is tried.
  for n in $(seq 91 140); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    DV_XVFB_PID=$!
    for _ in $(seq 50); do
      kill -0 "$DV_XVFB_PID" 2>/dev/null || break
      if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        sleep 0.2
        if kill -0 "$DV_XVFB_PID" 2>/dev/null; then export DISPLAY=":$n"; return 0; fi
        break
      fi
      sleep 0.1
    done
    DV_XVFB_PID=""
  done
  echo "xvfb: no free display between :91 and :140" >&2
  return 1
}

wine_start() {
  xvfb_start
  wine_prefix
  export LANG=$DV_WINE_LANG
  wineserver -p >/dev/null 2>&1 &
  LANG=$DV_WINE_LANG wine cmd /c exit >/dev/null 2>&1 || true
}

wine_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$DV_XVFB_PID" ]; then kill "$DV_XVFB_PID" 2>/dev/null || true; DV_XVFB_PID=""; fi
}
