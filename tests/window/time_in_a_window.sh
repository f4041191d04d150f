#!/usr/bin/env bash
# Times the real program in a real window, drawing on one thread as a weak machine does: the view of a world as it
# opens, the memory that it holds idle there, and the longest frame from the tap that opens a world to its first second
# of play. With kelmo_bench as well, the view is also given in floors, measured in the same run.
set -euo pipefail
[[ -n ${KELMO_HAS_DISPLAY:-} ]] || KELMO_HAS_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1280x720x24' "$0" "$@"

kelmo=$1
bench=${2:-}
data=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$data"' EXIT
fail() { echo "time_in_a_window: $*"; cat "$data/log"; exit 1; }
wait_for() { for _ in $(seq 600); do "$@" && return; sleep 0.1; done; fail "gave up waiting for: $*"; }
# At least COUNT frames of SCENE after the first FROM lines.
has_frames_since() {
  [[ -f $data/frames ]] && (($(tail -n +"$(($1 + 1))" "$data/frames" | awk -v scene="$2" '$1 == scene' | wc -l) >= $3))
}

export LP_NUM_THREADS=0
launch() {
  KELMO_FRAME_TIMES="$data/frames" "$kelmo" --data "$data" --size 1280x720 --scene WorldSelect 2>>"$data/log" &
  game=$!
  local from=0
  [[ ! -f $data/frames ]] || from=$(wc -l <"$data/frames")
  wait_for has_frames_since "$from" WorldSelect 120
  window=$(xdotool search --name '^Kelmo$')
  xdotool windowmove "$window" 0 0 sleep 0.5
}
close() {
  kill -TERM "$game"
  wait "$game" || fail "it ended with status $?"
}

# A tap at X Y opens a world: the play button on the title does it as the first thing after the first start; back on
# the grid, the world's own cell does it again, when the pictures of the last visit are decoded while the loading
# figure plays; and after a start again the play button does it once more, from what the cache remembers.
open_world() {
  local from
  from=$(wc -l <"$data/frames")
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1 sleep 0.1 mouseup 1
  wait_for has_frames_since "$from" Game 600
  echo "$from"
}
# What the program holds while a child plays in the world it has just opened, the sounds and the pictures included.
mebibytes_held() { awk '$1 == "VmRSS:" { printf "%.1f", $2 / 1024 }' "/proc/$game/status"; }
launch
first=$(open_world 640 544) || fail "$first"
sleep 5
held=$(mebibytes_held)
xdotool windowfocus --sync "$window" key Escape
wait_for has_frames_since "$(wc -l <"$data/frames")" WorldSelect 120
next=$(open_world 640 209) || fail "$next"
close
launch
restarted=$(open_world 640 544) || fail "$restarted"
close

# From the tap to the game's first second of play.
longest() {
  awk -v from="$1" 'NR <= from { next } seen == 60 { exit } { if ($2 > longest) longest = $2; seen += $1 == "Game" }
    END { printf "%.1f", longest }' "$data/frames"
}
# Fading in, the view carries a veil; the frames after it are the world as it is first seen.
view=$(tail -n +"$((first + 1))" "$data/frames" | awk 'seen && $1 != "Game" { exit } $1 == "Game" && ++seen > 120 { print $2 }' | sort -n |
  awk '{ times[NR] = $1 } END { printf "%.1f", times[int((NR + 1) / 2)] }')
floor=""
if [[ -n $bench ]]; then
  floor=$("$bench" --benchmark_filter='^Floor$' --benchmark_format=csv 2>/dev/null | awk -F, '$1 == "\"Floor\"" { print $4 }')
fi
echo "time_in_a_window: the opening view takes ${view} ms a frame${floor:+, $(awk -v v="$view" -v f="$floor" 'BEGIN { printf "%.2f", v / f }') floors (goal 2)}"
echo "time_in_a_window: idle in a world, the program holds ${held} MiB (goal 150)"
echo "time_in_a_window: the longest frame while a world opens takes $(longest "$first") ms the first time," \
  "$(longest "$next") ms the next and $(longest "$restarted") ms after a start again (goal 50)"
