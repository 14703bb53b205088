#!/usr/bin/env bash
# The folders of src/ are layers: a file may include its own folder and the folders below it,
# never one above. Their order, bottom first, is src/layers.txt. Tests under tests/ mirror src/
# and obey the same order by their folder (tests/support holds the fixtures of every folder and
# may include any of them). Prints every include that breaks the order, with its file and line,
# every folder of src/ missing from the list, every include of cairo outside the drawing (the one
# folder that links it, built into the document module), and a table of the source layout in
# doc/developer.md that does not name the listed folders in their order; and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=()
while read -r folder _; do
  [[ -z $folder || $folder == \#* ]] || layers+=("$folder")
done <src/layers.txt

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
    fail "src/$folder/ is in no layer: add it to the order in src/layers.txt"
    continue
  fi
  while IFS= read -r file; do check "$file" "$folder"; done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \))
done

for dir in tests/*/; do
  folder=$(basename "$dir")
  [[ -v rank[$folder] ]] || continue  # support, fuzz, system: not a mirror of one folder
  while IFS= read -r file; do check "$file" "$folder"; done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \))
done

# Only the drawing includes cairo: the rest of the program runs without it. Its tests mirror it,
# and tests/support holds the fixtures of every folder, the drawing's too.
while IFS=: read -r file number _; do
  folder=${file#*/}
  folder=${folder%%/*}
  [[ $folder == drawing || $file == tests/support/* ]] ||
    fail "$file:$number: includes cairo, which only src/drawing/ and its tests may"
done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include <cairo' src tests || true)

for folder in "${layers[@]}"; do
  [ -d "src/$folder" ] || fail "src/layers.txt: $folder is no folder of src/"
done

# The table of the source layout: its rows from the first that names a folder to the table's end.
documented=$(sed -n '/^## Source layout/,/^## /p' doc/developer.md |
  sed -n '/^| `[a-z_]*` |/,/^$/p' | sed -n 's/^| `\([a-z_]*\)` |.*/\1/p')
if [ "$documented" != "$(printf '%s\n' "${layers[@]}")" ]; then
  fail "doc/developer.md: the table of the source layout names $(echo $documented), not the order of src/layers.txt: ${layers[*]}"
fi

if ((status == 0)); then echo "layers: every include of src/ and tests/ keeps to the order of src/layers.txt, and only src/drawing/ includes cairo"; fi
exit $status
