#!/usr/bin/env bash
# Kills the real program while a real mouse builds, or holds what it built, and checks that the world opens again
# without a complaint. How much may be lost is tested on the driver, where time is exact.
# Usage: pull_the_plug.sh KELMO [KILLS]
set -euo pipefail
[[ -n ${KELMO_HAS_DISPLAY:-} ]] || KELMO_HAS_DISPLAY=1 exec xvfb-run -a -s '-screen 0 640x480x24 -noreset' "$0" "$@"

kelmo=$1
kills=${2:-3}
data=$(mktemp -d)
trap 'kill -KILL $(jobs -p) 2>/dev/null || true; rm -rf "$data"' EXIT
fail() { echo "pull_the_plug: after $life kills, $*"; cat "$data/log"; exit 1; }
gone() {
  kill -0 "$game" 2>/dev/null && fail "its window went away while it ran on"
  wait "$game" && fail "it ended by itself"
  fail "it ended with status $?"
}
nap() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }

is_writing() {
  local draft
  for draft in "$data"/{application,worlds/*,worlds/*/r_1/sections}/*.tmp; do [[ $draft -nt $data/born ]] && return; done
  false
}

# A backup without its file: the save that was under way would be lost.
has_orphan() {
  local backup
  for backup in "$data"/{application,worlds/*,worlds/*/r_*/sections}/*.bak; do
    [[ -e $backup && ! -e ${backup%.bak} ]] && return
  done
  false
}

# A drag of one of the toolbar's three jellies to anywhere, so that there are merges and unlocks to save too.
build() {
  xdotool mousemove --window "$window" $((280 + RANDOM % 3 * 34)) 284 mousedown 1 sleep 0.06 \
    mousemove --window "$window" $((70 + RANDOM % 260)) $((40 + RANDOM % 190)) sleep 0.1 mouseup 1 sleep 0.05
}

# A press on something built, usually, which is lifted and held over another place until the game ends.
hold() {
  xdotool mousemove --window "$window" $((70 + RANDOM % 260)) $((40 + RANDOM % 190)) mousedown 1 sleep 0.06 \
    mousemove --window "$window" $((70 + RANDOM % 260)) $((40 + RANDOM % 190))
}

caught=0
held=0
for ((life = 0; ; ++life)); do
  touch "$data/born"
  ALSOFT_DRIVERS=null "$kelmo" --data "$data" --size 400x300 --scene Game 2>"$data/log" &
  game=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$game") || fail "no window opened"
  sleep 1
  for ((drags = 2 + RANDOM % 6; drags > 0; --drags)); do build || gone; done
  ((life < kills)) || break
  ((RANDOM % 3)) || { hold || gone; held=$((held + 1)); }

  if ((RANDOM % 4)); then
    kill -TERM "$game" # It saves everything, if it is given the time.
    while kill -0 "$game" 2>/dev/null && ! is_writing; do :; done
    ((RANDOM % 2)) || nap $((RANDOM % 20))
  else
    nap $((RANDOM % 5000))
  fi
  kill -KILL "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  [[ ! -s $data/log ]] || fail "the game complained"
  ! has_orphan || fail "a file was left to its backup"
  ! is_writing || caught=$((caught + 1))
  xdotool mouseup 1
done

sleep 3
kill -TERM "$game"
wait "$game" || fail "it ended with status $?"
[[ ! -s $data/log ]] || fail "the game complained"
worlds=("$data"/worlds/*)
((${#worlds[@]} == 1)) || fail "there are ${#worlds[@]} worlds"
echo "pull_the_plug: $kills kills, $caught with a file half written, $held holding what was built;" \
  "$(find "$data" -name 's_*[0-9]' | wc -l) sections built"
