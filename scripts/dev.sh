#!/usr/bin/env bash
# Sets up a Debian machine for musurvey, builds it, and starts it or runs every test.
#   bash scripts/dev.sh run    build (release) and start musurvey in this terminal
#   bash scripts/dev.sh test   build the debug, asan and release presets and run every test in each
set -euo pipefail
started_in=$PWD
cd "$(dirname "$0")/.."
root=$PWD

packages=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libgmock-dev
          libbenchmark-dev libcli11-dev python3 python3-pexpect python3-pyte strace
          libcairo2-dev fonts-dejavu-core poppler-utils cups cups-client cups-bsd
          dpkg-dev lintian tmux chromium)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "musurvey needs these Debian packages. Install them as root, then run this again:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

case "${1:-}" in
  run)
    install_missing >&2
    # Build output goes to standard error, so that in scripted mode standard output carries the
    # program's screens alone; the program works in the directory the command was given in.
    build release >&2
    cd "$started_in"
    exec "$root/build/release/musurvey"
    ;;
  test)
    install_missing
    for preset in debug asan release; do
      build "$preset"
      ctest --preset "$preset"
    done
    ;;
  *)
    echo "usage: bash scripts/dev.sh run|test" >&2
    exit 2
    ;;
esac
