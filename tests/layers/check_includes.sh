#!/usr/bin/env bash
# Fails when a folder includes a header of ours that its layer may not use.
#   check_includes.sh TOP FOLDER ALLOWED...
# A header is ours when its path starts with a folder at the top of the tree; it is
# allowed when it lies in an ALLOWED folder (ending in "/") or is an ALLOWED file.
set -u
top=$1
folder=$2
shift 2
allowed=("$@")

declare -A ours
for d in "$top"/*/; do ours[$(basename "$d")]=1; done

status=0
checked=0
for f in "$top/$folder"/*.h "$top/$folder"/*.cpp; do
  [ -e "$f" ] || continue
  checked=$((checked + 1))
  while IFS=: read -r line header; do
    [ -n "${ours[${header%%/*}]:-}" ] || continue
    ok=0
    for a in "${allowed[@]}"; do
      if [ "$header" = "$a" ] || { [ "${a%/}" != "$a" ] && [ "${header#"$a"}" != "$header" ]; }; then
        ok=1
      fi
    done
    if [ $ok = 0 ]; then
      echo "$folder/$(basename "$f"):$line includes $header, outside its layer"
      status=1
    fi
  done < <(grep -n -o -E '^\s*#\s*include\s*[<"][^>"]+' "$f" | sed -E 's/:.*[<"]/:/')
done
# A folder that moved or emptied would pass unchecked.
if [ $checked = 0 ]; then
  echo "$folder: no sources found"
  exit 1
fi
echo "$folder: $checked files checked"
exit $status
