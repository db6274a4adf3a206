#!/usr/bin/env bash
# Compares what reaches the screen on each present path, and against an
# earlier build, by screenshots of a private Xvfb (ImageMagick's import and
# compare). Run by hand:
#   tests/bench/present_check.sh REVISION [BUILD_DIR] [FRAME] [SIZES...]
# REVISION is the git revision to compare with (built into a temporary
# folder, with present_still added); BUILD_DIR is this tree's build (default
# build/, with present_still built); FRAME the title frame to show (default
# 460, the menu up); SIZES the screens (default 1024x768 1920x1080).
#
# For each screen size it checks:
#   window       this build on each path is the earlier picture pixel for pixel
#   full screen  the picture covers the same rectangle as before on each path,
#                and the window-surface path shows the earlier picture's
#                pixels: colours within one step of 255 (16-bit colours are
#                widened to 24 bits by repeating their top bits; the earlier
#                path's conversion came out one lower in places), rows and
#                columns exactly between two source pixels left out
# and exits with status 1 when anything differs.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
revision="${1:?give the git revision to compare with}"
build="$(cd "${2:-$here/build}" && pwd)"
frame="${3:-460}"
shift $(( $# < 3 ? $# : 3 ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1024x768 1920x1080)
for tool in Xvfb import compare convert; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (xvfb, imagemagick)" >&2; exit 1; }
done
[ -x "$build/tests/bench/present_still" ] || { echo "build present_still first" >&2; exit 1; }

work="$(mktemp -d)"
xpid=""
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The earlier build: its tree, this present_still, its own assets.
echo "building $revision ..." >&2
mkdir -p "$work/old"
git -C "$here" archive "$revision" | tar -x -C "$work/old"
cp "$here/tests/bench/present_still.cpp" "$work/old/tests/bench/"
if ! grep -q present_still "$work/old/tests/bench/CMakeLists.txt"; then
  printf '%s\n' 'add_executable(present_still ${CMAKE_CURRENT_SOURCE_DIR}/present_still.cpp)' \
    'target_link_libraries(present_still PRIVATE zor_game zor_platform_sdl)' >>"$work/old/tests/bench/CMakeLists.txt"
fi
cmake -S "$work/old" -B "$work/old/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/old/build" --target present_still zorumina_assets >/dev/null

game_dir() {  # build -> a game folder of its own
  local dir="$work/game-$(echo "$1" | md5sum | cut -c1-8)"
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir/Log_Shot"
    for d in BitMap Se Mid; do ln -s "$1/game/$d" "$dir/$d"; done
    # A 1x window, as earlier builds open it (they never read the file).
    echo "window_scale = 1" >"$dir/zorumina.cfg"
  fi
  echo "$dir"
}
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"

display=""
for n in $(seq 131 170); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }

shot() {  # build mode path out.png
  local ready="$work/ready"
  rm -f "$ready"
  (cd "$(game_dir "$1")" && DISPLAY="$display" XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy \
     ZORUMINA_PRESENT="$3" "$1/tests/bench/present_still" "$frame" "$2" "$ready" 3 >/dev/null) &
  local pid=$!
  for _ in $(seq 200); do [ -e "$ready" ] && break; sleep 0.1; done
  sleep 0.3
  DISPLAY="$display" import -window root "$4"
  wait "$pid"
}

# Pixels that differ: exactly, or by more than one step in a channel.
differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
differ_more_than_a_step() { compare -metric AE -fuzz 0.6% "$1" "$2" null: 2>&1 || true; }
# The rectangle of everything that is not black.
picture_box() {
  local box w h x y
  box="$(convert "$1" -bordercolor black -border 1 -format '%@' info:)"
  IFS='x+' read -r w h x y <<<"$box"
  echo "${w}x${h}+$((x - 1))+$((y - 1))"
}

failed=0
old="$work/old/build"
for size in "${sizes[@]}"; do
  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xpid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

  shot "$old" window "" "$work/old-window.png"
  shot "$build" window surface "$work/surface-window.png"
  shot "$build" window renderer "$work/renderer-window.png"
  for p in surface renderer; do
    n="$(differ "$work/$p-window.png" "$work/old-window.png")"
    echo "$size window, $p path: $n pixels differ from $revision"
    [ "$n" = "0" ] || failed=1
  done

  shot "$old" full "" "$work/old-full.png"
  shot "$build" full surface "$work/surface-full.png"
  shot "$build" full renderer "$work/renderer-full.png"
  want="$(picture_box "$work/old-full.png")"
  echo "$size full screen, $revision: picture at $want"
  for p in surface renderer; do
    box="$(picture_box "$work/$p-full.png")"
    echo "$size full screen, $p path: picture at $box"
    [ "$box" = "$want" ] || failed=1
  done
  # Where a screen pixel's centre falls exactly between two source pixels
  # either may be shown (the renderer's floating point decides); those rows
  # and columns are left out of the comparison.
  IFS='x+' read -r bw bh bx by <<<"$want"
  ties=""
  for ((x = 0; x < bw; x++)); do
    (((2 * x + 1) * 640 % (2 * bw) == 0)) && ties+=" line $((bx + x)),0 $((bx + x)),$((by + bh - 1))"
  done
  for ((y = 0; y < bh; y++)); do
    (((2 * y + 1) * 480 % (2 * bh) == 0)) && ties+=" line 0,$((by + y)) $((bx + bw - 1)),$((by + y))"
  done
  for f in surface-full old-full; do
    if [ -n "$ties" ]; then
      convert "$work/$f.png" -fill black -stroke black -draw "$ties" "$work/$f-no-ties.png"
    else
      cp "$work/$f.png" "$work/$f-no-ties.png"
    fi
  done
  n="$(differ_more_than_a_step "$work/surface-full-no-ties.png" "$work/old-full-no-ties.png")"
  all="$(differ "$work/surface-full.png" "$work/old-full.png")"
  echo "$size full screen, surface path: $n pixels differ from $revision by more than one step" \
       "outside the tie rows and columns ($all at all)"
  [ "$n" = "0" ] || failed=1

  # PRESENT_CHECK_KEEP=folder keeps the screenshots for a closer look.
  if [ -n "${PRESENT_CHECK_KEEP:-}" ]; then
    mkdir -p "$PRESENT_CHECK_KEEP"
    for f in "$work"/*.png; do cp "$f" "$PRESENT_CHECK_KEEP/$size-$(basename "$f")"; done
  fi
  kill "$xpid"
  wait "$xpid" 2>/dev/null || true
  xpid=""
done
exit "$failed"
