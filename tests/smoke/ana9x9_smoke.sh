#!/usr/bin/env bash
# Starts the real ana9x9 under a virtual X server, takes a screenshot of the screen and
# checks a few pixels of the board picture where its lines and boxes stand, then closes
# the program. Without a window manager the client area sits at the window's position.
#   ana9x9_smoke.sh PROGRAM [WORKDIR]
set -euo pipefail

program=${1:?usage: ana9x9_smoke.sh PROGRAM [WORKDIR]}
work=${2:-$(mktemp -d)}
mkdir -p "$work"

if [[ -z "${ANA_SMOKE_INNER:-}" ]]; then
    for tool in xvfb-run xwininfo import convert; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    ANA_SMOKE_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$program" "$work"
fi

title="数独解析ソフト「ぬえら」 ver. 1.16"
# A home of its own, so the program touches nothing of the user's.
HOME="$work/home" "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

geometry=""
for _ in $(seq 1 100); do
    if geometry=$(xwininfo -name "$title" 2>/dev/null); then break; fi
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended before showing its window"; exit 1; }
    sleep 0.1
done
[[ -n "$geometry" ]] || { echo "FAIL: no window named $title"; exit 1; }
left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
echo "window at $left,$top, client $width x $height"
[[ "$left,$top $width x $height" == "91,48 663 x 477" ]] ||
    { echo "FAIL: expected the window at 91,48 with a 663 x 477 client area"; exit 1; }

sleep 0.5  # the first repaint
import -window root "$work/shot.png"

failures=0
# client x, client y, expected colour, what stands there
while read -r x y want what; do
    got=$(convert "$work/shot.png" -format "%[hex:p{$((left + x)),$((top + y))}]" info:)
    if [[ "${got:0:6}" != "$want" ]]; then
        echo "FAIL: $what at ($x, $y): $got, expected $want"
        failures=$((failures + 1))
    fi
done <<'PIXELS'
20 200 000000 frame line at x 20
18 200 000000 frame line at x 20, left edge
22 200 000000 frame line at x 20, right edge
200 20 000000 frame line at y 20
60 200 000000 thin line at x 60
200 60 000000 thin line at y 60
40 40 FFFFFF inside a cell
57 200 FFFFFF beside the thin line
500 200 00FFFF inside the clear box
440 20 000000 palette outline
PIXELS

kill "$pid"
wait "$pid" 2>/dev/null || true
trap - EXIT
if ((failures > 0)); then
    echo "screenshot kept at $work/shot.png"
    exit 1
fi
echo "ok: the board picture stands where it belongs"
