#!/usr/bin/env bash
# Unpacks the .deb somewhere else, checks that nothing in it leads back here, and plays what is in it.
set -euo pipefail
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
play=$(realpath "$(dirname "$0")/play_in_a_window.sh")

dpkg-deb --extract "$1" "$root"
cd "$root"
[[ -z $(find . -type l) ]] || { echo "The package holds links:"; find . -type l; exit 1; }
ls usr/share/applications/kelmo.desktop usr/share/doc/kelmo/licences/*.txt >/dev/null
"$play" usr/bin/kelmo
