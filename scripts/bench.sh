#!/usr/bin/env bash
# Builds the release preset and runs every benchmark, printing the figures:
#   bash scripts/bench.sh
# Google Benchmark takes its own options after the script name, e.g. --benchmark_filter=report.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

echo "== evaluation and report of the largest data set (11 runs x 48 readings)"
build/release/musurvey_bench "$@"
echo
echo "== the program in scripted mode"
python3 bench/program_bench.py build/release/musurvey
echo
echo "== bytes sent to a real terminal (pty, 80x25, TERM=xterm-256color)"
python3 bench/terminal_bytes.py build/release/musurvey
