#!/bin/sh
# Plays demos/staff-roll.txt in a demo folder of its own, prepared with 25
# finished plays so that the title offers STAFF. The folder is the first
# argument (default ~/zorumina-staff-demo); the game's files and the
# screenshots of the roll (Log_Shot/Dorvint*.bmp, replaced on every run) are
# kept there, and the state at the end in end.json.
set -eu
zor=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$HOME/zorumina-staff-demo}
mkdir -p "$dir/Log_Shot"
cd "$dir"
for d in BitMap Se Mid; do ln -sfn "$zor/build/game/$d" "$d"; done
rm -f Log_Shot/Dorvint*.bmp
# The demo's start files: Shot.dat, eight little-endian 32-bit integers,
# the six weapon stocks (50, 10, 5, 2, 0, 0), no gun upgrade, 25 finished
# plays.
cp "$zor/demos/staff-roll.start/"* .
exec "$zor/build/game/zorumina-replay" --script "$zor/demos/staff-roll.txt" --state end.json
