#!/usr/bin/env bash
# Builds the program and its benchmarks (the bench preset, an optimised build in build/bench)
# and runs every benchmark, printing the figures:
#   bash scripts/bench.sh
# Google Benchmark takes its own options after the script name, e.g. --benchmark_filter=report.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null

echo "== evaluation and report of the largest data set (11 runs x 48 readings)"
build/bench/musurvey_bench "$@"
echo
echo "== the program in scripted mode"
python3 bench/program_bench.py build/bench/musurvey
echo
echo "== a start against /bin/true, and what is mapped at the first screen"
python3 bench/start_up_bench.py build/bench/musurvey
echo
echo "== musurvey evaluate as a whole process"
python3 bench/evaluate_bench.py build/bench/musurvey
echo
echo "== musurvey evaluate of 200 survey files against its parse floor and the Python model"
python3 bench/evaluate_batch_bench.py build/bench/musurvey
echo
echo "== musurvey history on 10,000 survey files against its floors, and the same rules in Python"
python3 bench/history_bench.py build/bench/musurvey
echo
echo "== musurvey history on 1,000 identical copies against 1,000 distinct files"
python3 bench/history_duplicates_bench.py build/bench/musurvey
echo
echo "== musurvey history of 500 surveys of one runway drawn as a PDF, against its text"
python3 bench/history_drawing_bench.py build/bench/musurvey
echo
echo "== the survey document and the friction profile"
python3 bench/document_bench.py build/bench/musurvey
echo
echo "== bytes sent to a real terminal (pty, 80x25, TERM=xterm-256color)"
python3 bench/terminal_bytes.py build/bench/musurvey
