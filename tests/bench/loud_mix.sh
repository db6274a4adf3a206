#!/usr/bin/env bash
# Measures the game's loudest mix as SDL writes it out: plays
# tests/bench/heavy_fire.txt through the runner to learn which effects start
# in which frame, plays those starts over the play music through the real
# sound backend into SDL's disk audio driver, and prints the mix's peak and
# how many samples a second reach full scale. Run by hand:
#   tests/bench/loud_mix.sh [BUILD_DIR] [SCRIPT]
# BUILD_DIR defaults to build/ (with loud_mix and zorumina-replay built).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
script="${2:-$here/tests/bench/heavy_fire.txt}"
[ -x "$build/tests/bench/loud_mix" ] || { echo "build loud_mix first (scripts/build.sh loud_mix)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/Log_Shot" "$work/runtime"
chmod 700 "$work/runtime"
for d in BitMap Se Mid; do ln -s "$build/game/$d" "$work/game/$d"; done
# Enough stock for the whole of the fire.
printf '\143\000\000\000\062\000\000\000\055\000\000\000\012\000\000\000\036\000\000\000\024\000\000\000\000\000\000\000\000\000\000\000' \
  >"$work/game/Shot.dat"

(cd "$work/game" && XDG_RUNTIME_DIR="$work/runtime" "$build/game/zorumina-replay" --script "$script" \
   --trace "$work/trace.jsonl" >/dev/null)
python3 - "$work/trace.jsonl" >"$work/schedule.txt" <<'PY'
import json, sys
before = [0] * 19
for line in open(sys.argv[1]):
    starts = json.loads(line)["Sound"]["EffectStarts"]
    print(" ".join(" ".join([str(e)] * (n - b)) for e, (n, b) in enumerate(zip(starts, before)) if n > b))
    before = starts
PY
(cd "$work/game" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/mix.raw" "$build/tests/bench/loud_mix" \
   "$work/schedule.txt" 2>"$work/loud_mix.log") || { cat "$work/loud_mix.log" >&2; exit 1; }
python3 - "$work/mix.raw" "$work/schedule.txt" <<'PY'
import array, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
if sys.byteorder != "little":
    samples.byteswap()
frames = sum(1 for _ in open(sys.argv[2]))
starts = sum(len(l.split()) for l in open(sys.argv[2]))
seconds = len(samples) / 2 / 44100
full = sum(1 for s in samples if s >= 32767 or s <= -32767)
peak = max((abs(s) for s in samples), default=0)
print("%d frames, %d effect starts, %.1f s of sound" % (frames, starts, seconds))
second = 2 * 44100
worst = max((sum(1 for s in samples[i:i + second] if s >= 32767 or s <= -32767)
             for i in range(0, len(samples), second)), default=0)
print("peak %d (%.2f dBFS), %d samples at full scale: %.1f a second on average, %d in the worst second" %
      (peak, 20 * __import__("math").log10(max(peak, 1) / 32768), full, full / seconds if seconds else 0, worst))
PY
