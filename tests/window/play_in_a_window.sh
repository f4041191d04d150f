#!/usr/bin/env bash
# Plays the real program in a real window with a real mouse, and checks that ending it saves.
set -euo pipefail
[[ -n ${KELMO_HAS_DISPLAY:-} ]] || KELMO_HAS_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1400x900x24' "$0" "$@"

kelmo=$1
data=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$data"' EXIT
fail() { echo "play_in_a_window: $*"; cat "$data/log"; exit 1; }
wait_for() { for _ in $(seq 300); do "$@" && return; sleep 0.1; done; fail "gave up waiting for: $*"; }
has_file() { [[ -n $(find "$data" -path "$1") ]]; }

"$kelmo" --data "$data" --scene Game 2>"$data/log" &
game=$!
wait_for has_file '*/world.data'
window=$(xdotool search --name '^Kelmo$')
sleep 2

if "$kelmo" --data "$data" 2>"$data/second" || ! grep -q 'already running' "$data/second"; then
  fail "a second copy was let in"
fi

# A folder that cannot be written to is named in a window of its own too, and the game ends once it is closed.
windows() { xdotool search --classname '.*' | sort; }
before=$(windows)
"$kelmo" --data /proc/kelmo 2>"$data/unwritable" &
stopped=$!
message() { comm -13 <(echo "$before") <(windows) | head -1; }
has_message() { [[ -n $(message) ]]; }
wait_for has_message
sleep 0.5  # until it has been drawn and listens for keys
xdotool key --window "$(message)" Return
status=0
wait "$stopped" || status=$?
((status == 1)) || fail "an unwritable folder ended the game with status $status"
grep -q 'The folder /proc/kelmo cannot be written to: No such file or directory' "$data/unwritable" ||
  fail "an unwritable folder was not named with the reason"

# A desktop that ends the message window with a signal still leaves the reason on standard error.
before=$(windows)
"$kelmo" --data /proc/kelmo 2>"$data/unwritable" &
stopped=$!
wait_for has_message
kill -TERM "$stopped"
wait "$stopped" || true
grep -q 'The folder /proc/kelmo cannot be written to: No such file or directory' "$data/unwritable" ||
  fail "an unwritable folder ended by a signal was not named"

# In a taller window the picture is letterboxed, 40 pixels down. Drag the red jelly from the toolbar into the sky.
xdotool windowmove "$window" 0 0 windowsize --sync "$window" 1280 800 sleep 0.5
! has_file '*/r_1/sections/s_*' || fail "something was built before the drag"
xdotool mousemove --window "$window" 1005 708 mousedown 1 sleep 0.3
for y in 650 550 450 350 250; do xdotool mousemove --window "$window" 1005 "$y" sleep 0.15; done
xdotool mouseup 1 sleep 1

kill -TERM "$game"
wait "$game" || fail "it ended with status $?"
has_file '*/r_1/sections/s_*' || fail "the jelly was not saved"
has_file '*/screenshot.png' || fail "closing left no thumbnail"
! grep -E '^(error|exception)' "$data/log" || fail "it logged an error"
echo "play_in_a_window: ok"
