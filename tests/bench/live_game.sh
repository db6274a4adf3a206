#!/usr/bin/env bash
# Runs live_game_bench under a private Xvfb: every configuration in a process
# of its own, the configurations interleaved round after round so that the
# machine's drift spreads over all of them, then prints each configuration's
# medians. Run by hand:
#   tests/bench/live_game.sh [ROUNDS] [WIDTHxHEIGHT] [BUILD_DIR] [FILTER...]
# Defaults: 3 rounds, a 1024x768 screen, build/. FILTER arguments pick
# configurations by their benchmark names (regular expressions); without them
# every configuration runs. Sound goes to SDL's disk driver (into /dev/null),
# which plays in real time as a sound card would.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
rounds="${1:-3}"
screen="${2:-1024x768}"
build="$(cd "${3:-$here/build}" && pwd)"
shift $(( $# < 3 ? $# : 3 ))
bench="$build/tests/bench/live_game_bench"
game="$build/game"

command -v Xvfb >/dev/null || { echo "Xvfb is needed (apt-get install xvfb)" >&2; exit 1; }
[ -x "$bench" ] || { echo "no $bench: build it first (scripts/build.sh live_game_bench)" >&2; exit 1; }

work="$(mktemp -d)"
display=""
xpid=""
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for n in $(seq 91 130); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

mkdir -p "$work/game/Log_Shot" "$work/runtime"
chmod 700 "$work/runtime"
for d in BitMap Se Mid; do ln -s "$game/$d" "$work/game/$d"; done

mapfile -t names < <("$bench" --benchmark_list_tests=true)
if [ $# -gt 0 ]; then
  picked=()
  for name in "${names[@]}"; do
    for f in "$@"; do [[ "$name" =~ $f ]] && { picked+=("$name"); break; }; done
  done
  names=("${picked[@]}")
fi

results="$work/results.csv"
for r in $(seq "$rounds"); do
  for name in "${names[@]}"; do
    (cd "$work/game" && DISPLAY="$display" XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=disk \
       SDL_DISKAUDIOFILE=/dev/null "$bench" --benchmark_filter="^${name}\$" --benchmark_format=csv 2>/dev/null) \
      >"$work/run.csv" || true
    [ -e "$work/header.csv" ] || head -n 1 "$work/run.csv" >"$work/header.csv"
    tail -n +2 "$work/run.csv" | sed "s/^/$r,/" >>"$results"
  done
  echo "round $r of $rounds done" >&2
done

# Every run's row, for a closer look: LIVE_GAME_CSV=file keeps them.
if [ -n "${LIVE_GAME_CSV:-}" ]; then
  { printf 'round,'; cat "$work/header.csv"; cat "$results"; } >"$LIVE_GAME_CSV"
fi

# Medians per configuration of the columns that matter.
awk -F, -v header="$(cat "$work/header.csv")" '
  BEGIN {
    gsub(/"/, "", header)
    n = split("round," header, h, ",")
    for (i = 1; i <= n; i++) col[h[i]] = i
    split("game_pct gl_pct audio_pct other_pct total_pct fps in_17_19_pct path_surface", want, " ")
  }
  {
    name = $(col["name"]); gsub(/"/, "", name); sub(/\/iterations:1\/real_time/, "", name)
    if (!(name in seen)) { seen[name] = 1; order[++configs] = name }
    runs[name]++
    for (k in want) values[name, want[k], runs[name]] = $(col[want[k]])
  }
  function median(name, key,    m, i, j, t, a) {
    m = runs[name]
    for (i = 1; i <= m; i++) a[i] = values[name, key, i] + 0
    for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
  }
  END {
    printf "%-52s %6s %6s %6s %6s %6s %6s %7s %7s\n", "configuration (medians)", "game", "gl", "audio", "other", "total", "fps", "on-time", "surface"
    for (c = 1; c <= configs; c++) {
      name = order[c]
      printf "%-52s %6.1f %6.1f %6.1f %6.1f %6.1f %6.1f %7.1f %7d\n", name, median(name, "game_pct"),
             median(name, "gl_pct"), median(name, "audio_pct"), median(name, "other_pct"),
             median(name, "total_pct"), median(name, "fps"), median(name, "in_17_19_pct"),
             median(name, "path_surface")
    }
  }' "$results"
