#!/usr/bin/env bash
# The folders of src/ are layers: a file may include its own folder and the folders below it,
# never one above. This script is the one place that lists their order, bottom first; a new
# folder must be put into it. Tests under tests/ mirror src/ and obey the same order by their
# folder (tests/support holds the fixtures of every folder and may include any of them).
# Prints every include that breaks the order, with its file and line, and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(
  errors      # error numbers, raised errors, statement numbers, the seam a step runs under
  text        # code page 437, number and text forms, output channels, the screen model
  records     # TestDataSet, SessionSettings, the measuring-device table
  platform    # the seams to the host: devices, terminal, clock, and their host forms
  journal     # the data set journal's lines: the settings, one checked line per answer
  console     # ConsoleScreen: screens drawn and answers read
  session     # the Session every step works on, and runStep for it
  evaluation  # the friction levels and the averaging and flagging rules
  history     # a runway's surveys: their rows, summaries, trends and written forms
  settings    # configuration file, setup screens, data path
  entry       # identification, run layout, readings, review, re-entry and evaluation screens
  profile     # the friction profile chart and the survey document, drawn with cairo
  report      # report layout, printer and disk output
  app         # start-up, data-set cycle, credits, the error trap
)

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

status=0
fail() {
  echo "$1" >&2
  status=1
}

# check FILE FOLDER: every include of a layer folder must rank at or below FOLDER.
check() {
  local file=$1 own=$2 line number target
  while IFS= read -r line; do
    number=${line%%:*}
    target=${line#*#include \"}
    target=${target%%/*}
    [[ -v rank[$target] ]] || continue
    if ((rank[$target] > rank[$own])); then
      fail "$file:$number: includes $target/, which lies above $own/"
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include "[^"/]*/' "$file" || true)
}

for dir in src/*/; do
  folder=$(basename "$dir")
  if [[ ! -v rank[$folder] ]]; then
    fail "src/$folder/ is in no layer: add it to the order in scripts/check_layers.sh"
    continue
  fi
  while IFS= read -r file; do check "$file" "$folder"; done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \))
done

for dir in tests/*/; do
  folder=$(basename "$dir")
  [[ -v rank[$folder] ]] || continue  # support, fuzz, system: not a mirror of one folder
  while IFS= read -r file; do check "$file" "$folder"; done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \))
done

if ((status == 0)); then echo "layers: every include of src/ and tests/ keeps to the order"; fi
exit $status
