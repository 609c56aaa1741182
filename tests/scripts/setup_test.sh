#!/usr/bin/env bash
# scripts/setup.sh against stand-in dpkg-query, apt-get, locale, locale-gen and sudo put first on PATH:
# the machine's own are never called.  Cases: a fresh machine (dpkg knows none of the packages), a
# machine missing one, a machine with all, and apt-get failing.  Checks what apt-get was asked and the
# exit status.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stubs="$work/bin"
mkdir -p "$stubs"

# dpkg-query -W -f=FORMAT NAME...: the names in $STUB_MISSING ("*" for all) are unknown to dpkg, as on
# a machine that never had them; it then exits 1, after answering for the others.
cat >"$stubs/dpkg-query" <<'SH'
#!/usr/bin/env bash
rc=0
for a in "$@"; do
  case "$a" in -*) continue ;; esac
  echo "$a" >>"$STUB_DIR/asked"
  if [ "$STUB_MISSING" = "*" ] || [[ " $STUB_MISSING " == *" $a "* ]]; then
    echo "dpkg-query: no packages found matching $a" >&2
    rc=1
  else
    echo "$a install ok installed"
  fi
done
exit "$rc"
SH
# apt-get: journals its arguments; with STUB_APT_FAIL=1 the install fails as apt does.
cat >"$stubs/apt-get" <<'SH'
#!/usr/bin/env bash
echo "$*" >>"$STUB_DIR/apt"
if [ "$1" = install ] && [ "${STUB_APT_FAIL:-0}" = 1 ]; then
  echo "E: Unable to locate package ${*: -1}" >&2
  exit 100
fi
exit 0
SH
cat >"$stubs/locale" <<'SH'
#!/usr/bin/env bash
printf 'C\nC.utf8\nja_JP.utf8\nPOSIX\n'
SH
cat >"$stubs/locale-gen" <<'SH'
#!/usr/bin/env bash
echo "locale-gen $*" >>"$STUB_DIR/apt"
exit 1
SH
cat >"$stubs/sudo" <<'SH'
#!/usr/bin/env bash
exec "$@"
SH
chmod +x "$stubs"/*

failures=0
check() {  # description, condition...
  local what="$1"; shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

# run CASE MISSING [APT_FAIL]: runs setup.sh; leaves its output, status, the packages dpkg-query was
# asked about and apt-get's journal in $work/CASE.
run() {
  local dir="$work/$1"
  mkdir -p "$dir"
  : >"$dir/apt"; : >"$dir/asked"
  STUB_DIR="$dir" STUB_MISSING="$2" STUB_APT_FAIL="${3:-0}" PATH="$stubs:$PATH" \
    bash "$root/scripts/setup.sh" >"$dir/out" 2>&1
  echo $? >"$dir/rc"
}
rc() { cat "$work/$1/rc"; }
installed_args() { sed -n 's/^install -y -qq --no-install-recommends //p' "$work/$1/apt"; }
all() { sort -u "$work/$1/asked" | tr '\n' ' '; }
sorted() { tr ' ' '\n' | sed '/^$/d' | sort -u | tr '\n' ' '; }

run fresh "*"
check "fresh machine: exits 0" [ "$(rc fresh)" = 0 ]
check "fresh machine: installs every package" [ "$(installed_args fresh | sorted)" = "$(all fresh)" ]
check "fresh machine: updates the lists first" [ "$(head -1 "$work/fresh/apt")" = "update -qq" ]
check "fresh machine: says what it installs" grep -q "^setup: installing .*lhasa" "$work/fresh/out"

run one "lhasa"
check "one missing: exits 0" [ "$(rc one)" = 0 ]
check "one missing: installs only it" [ "$(installed_args one)" = "lhasa" ]

run all ""
check "all there: exits 0" [ "$(rc all)" = 0 ]
check "all there: apt-get not called" [ ! -s "$work/all/apt" ]
check "all there: says nothing" [ ! -s "$work/all/out" ]

run broken "xvfb lhasa" 1
check "apt-get failing: exits non-zero" [ "$(rc broken)" != 0 ]
check "apt-get failing: shows apt's error" grep -q "E: Unable to locate package lhasa" "$work/broken/out"
check "apt-get failing: names the packages" grep -q "could not install xvfb lhasa" "$work/broken/out"

if [ "$failures" -ne 0 ]; then
  for c in fresh one all broken; do echo "--- $c (exit $(rc $c))"; cat "$work/$c/out"; done
  exit 1
fi
