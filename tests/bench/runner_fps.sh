#!/usr/bin/env bash
# Frames per second of the replay runner on a long menu script: the title
# with its cursor moving up and down, 20000 frames. Run by hand:
#   tests/bench/runner_fps.sh [GAME_DIR] [FRAMES]
# GAME_DIR is a built game folder (default build/game). Prints the runner's
# closing line; the goal is fps 2000 or more.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
game="$(cd "${1:-$here/build/game}" && pwd)"
frames="${2:-20000}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/Log_Shot" "$work/runtime"
chmod 700 "$work/runtime"
for d in BitMap Se Mid; do ln -s "$game/$d" "$work/game/$d"; done

{
  echo "# the intro, then the menu cursor down and up"
  echo "400"
  left=$((frames - 400))
  while [ "$left" -ge 40 ]; do
    echo "1 Down"; echo "19"; echo "1 Up"; echo "19"
    left=$((left - 40))
  done
  [ "$left" -gt 0 ] && echo "$left"
} > "$work/menu.txt"

cd "$work/game"
XDG_RUNTIME_DIR="$work/runtime" "$game/zorumina-replay" --script "$work/menu.txt"
