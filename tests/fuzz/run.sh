#!/usr/bin/env bash
# run.sh BUILD_FOLDER FUZZER SECONDS. What it has learnt, and any input that breaks the game, stay in the build folder.
set -euo pipefail
build=$1 name=$2 seconds=$3
work=$build/fuzz/$name
seeds=$(dirname "$0")/seeds/$name
mkdir -p "$work/corpus"
[[ -d $seeds ]] || seeds=$work/corpus

if "$build/$name" -max_total_time="$seconds" -timeout=30 -artifact_prefix="$work/" "$work/corpus" "$seeds" >"$work/log" 2>&1; then
  echo "$name: $(grep '^Done' "$work/log")"
else
  tail -n 60 "$work/log"
  exit 1
fi
