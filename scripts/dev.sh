#!/usr/bin/env bash
# Sets up a Debian machine for musurvey, builds it, and starts it or runs every test.
#   bash scripts/dev.sh run    build (release) and start musurvey in this terminal
#   bash scripts/dev.sh test   build the debug, asan and release presets and run every test in each
#                              (the three side by side; each one's whole output in build/PRESET.log)
set -euo pipefail
started_in=$PWD
cd "$(dirname "$0")/.."
root=$PWD

packages=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libgmock-dev
          libbenchmark-dev libcli11-dev python3 python3-pexpect python3-pyte strace
          libcairo2-dev fonts-dejavu-core poppler-utils cups cups-client cups-bsd
          dpkg-dev lintian tmux chromium man-db)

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

# Configures and builds PRESET at NICENESS with JOBS jobs, then runs its tests; all of it goes to
# build/PRESET.log, and a line for each step to the terminal. Exits 1 if the build failed, 2 if
# a test did.
check_preset() {
  local preset=$1 niceness=$2 jobs=$3 log=build/$1.log
  local started=$SECONDS
  if ! { cmake --preset "$preset" &&
         nice -n "$niceness" cmake --build --preset "$preset" -- -j "$jobs"; } >"$log" 2>&1; then
    echo "$preset: the build failed after $((SECONDS - started)) s"
    return 1
  fi
  echo "$preset: built in $((SECONDS - started)) s"
  # The tests of one preset at a time, each under the load its suite is run with alone (ctest's
  # jobs, and the builds beside it at their lower priority).
  local status=0
  {
    flock 9
    started=$SECONDS
    ctest --preset "$preset" >>"$log" 2>&1 || status=$?
  } 9>build/tests.lock
  if [ "$status" -ne 0 ]; then
    echo "$preset: tests failed after $((SECONDS - started)) s"
    return 2
  fi
  echo "$preset: tests passed in $((SECONDS - started)) s"
}

# What became of PRESET, from its log: ctest's own lines but those of the tests that passed (the
# output of every failed test stays, and a skipped test is listed), then the cases each skipped
# test left out and why, from ctest's log of the run; or for a failed build what ninja said from
# the first failed step on (the last lines of the log if none did, as when the configuration
# failed).
show_outcome() {
  local preset=$1 outcome=$2 log=build/$1.log
  echo
  echo "== $preset"
  case "$outcome" in
    0 | 2)
      sed -n '/^Test project /,$p' "$log" |
        grep -Ev '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$' || true
      grep -h '^skipped test: ' "build/$preset/Testing/Temporary/LastTest.log" 2>/dev/null || true ;;
    1)
      if grep -q '^FAILED: ' "$log"; then sed -n '/^FAILED: /,$p' "$log"; else tail -n 40 "$log"; fi ;;
    *)
      echo "ended by signal $((outcome - 128))" ;;
  esac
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
    mkdir -p build
    cores=$(nproc)
    # The three presets are built and tested side by side: one preset alone leaves cores idle
    # while its last files compile and while it links, and its tests keep only a few busy. The
    # asan build goes first, at the normal priority and with a job per core, since its tests
    # take the longest; the other two builds take the cores it leaves idle, at a lower priority
    # and with half as many jobs each. Every test runs at the normal priority, so that no build
    # beside it stretches a test's timing.
    presets=(asan debug release)
    niceness=(0 10 10)
    jobs=("$cores" $(((cores + 1) / 2)) $(((cores + 1) / 2)))
    echo "Building and testing ${presets[*]} side by side; each one's output is in build/PRESET.log"
    # Each preset runs in a process group of its own; an interrupt or a stop is passed on to all
    # three as the interrupt of a terminal, so that every test ends the way it would at a ^C (a
    # second one ends this script at once).
    set -m
    pids=()
    stop_presets() {
      trap - INT TERM
      set +m  # no job notices: the groups stay
      for pid in "${pids[@]}"; do kill -INT -- "-$pid" 2>/dev/null || true; done
      wait
    }
    trap 'stop_presets; exit 130' INT
    trap 'stop_presets; exit 143' TERM
    for i in "${!presets[@]}"; do
      check_preset "${presets[i]}" "${niceness[i]}" "${jobs[i]}" </dev/null &
      pids+=($!)
    done
    outcomes=()
    for i in "${!presets[@]}"; do
      wait "${pids[i]}" && outcomes[i]=0 || outcomes[i]=$?
    done
    failed=0
    for i in "${!presets[@]}"; do
      show_outcome "${presets[i]}" "${outcomes[i]}"
      [ "${outcomes[i]}" -eq 0 ] || failed=1
    done
    exit "$failed"
    ;;
  *)
    echo "usage: bash scripts/dev.sh run|test" >&2
    exit 2
    ;;
esac
