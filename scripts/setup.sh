#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build, the tests and the demo need.
#
#   bash scripts/setup.sh [PACKAGE...]     the project's packages, and those named (fuzz/run.sh: clang)
#
# Idempotent: only what is missing is installed, and it says what; the locale is generated once.
# Exits 0 when everything is in place; when an install fails, with apt's own error and the names.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev zlib1g-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  libz-mingw-w64-dev
  wine wine64 xvfb xauth x11-utils
  fonts-ipafont imagemagick poppler-utils
  lhasa zip unzip python3
  locales
  clang-format ccache
  "$@"
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

# One query for all.  dpkg-query exits 1 as soon as one name is unknown to dpkg, which is the normal
# state of a fresh machine; what it printed for the others is still its answer.
status="$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)"
missing=()
for p in "${packages[@]}"; do
  if ! grep -qxF "$p install ok installed" <<<"$status"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # A source that cannot be reached does not stop the install: the lists already there may do.
  if ! $SUDO apt-get update -qq >"$log" 2>&1; then
    echo "setup: apt-get update failed; trying the install with the package lists at hand:"
    sed 's/^/  /' "$log"
  fi
  if ! $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >"$log" 2>&1; then
    sed 's/^/  /' "$log" >&2
    echo "setup: could not install ${missing[*]}" >&2
    exit 1
  fi
fi

# Wine runs with LANG=ja_JP.UTF-8 so that the ANSI code page is 932.  The list is read whole: grep -q
# would stop reading early, and the writer's broken pipe would count as a failure under pipefail.
locales="$(locale -a 2>/dev/null || true)"
if ! grep -qix 'ja_JP\.utf-\?8' <<<"$locales"; then
  echo "setup: generating ja_JP.UTF-8"
  if ! grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  if ! $SUDO locale-gen >"$log" 2>&1; then
    sed 's/^/  /' "$log" >&2
    echo "setup: could not generate the locale ja_JP.UTF-8" >&2
    exit 1
  fi
fi
