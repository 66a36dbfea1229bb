#!/usr/bin/env bash
# Fails when the analysis core or an engine includes Qt, the platform layer or the program
# window: engine code must build, run and be tested without a window.
#   check_layers.sh TOP FOLDER... -- WINDOW_FILE...
# Every source in the folders is engine code except the window files named after "--".
set -u
top=$1
shift
folders=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do folders+=("$1"); shift; done
[ $# -gt 0 ] && shift
declare -A window
for f in "$@"; do window[$(basename "$f")]=1; done

status=0
checked=0
for folder in "${folders[@]}"; do
  for f in "$top/$folder"/*.h "$top/$folder"/*.cpp; do
    [ -e "$f" ] || continue
    [ -n "${window[$(basename "$f")]:-}" ] && continue
    checked=$((checked + 1))
    if hits=$(grep -n -E '^\s*#\s*include\s*[<"](Q[A-Za-z]*|qt[a-z]*/|platform/|program_window/)' "$f"); then
      echo "$folder/$(basename "$f") reaches the window layer:"
      echo "$hits"
      status=1
    fi
  done
done
echo "layers: $checked engine files checked"
exit $status
