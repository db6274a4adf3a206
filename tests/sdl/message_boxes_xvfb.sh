#!/usr/bin/env bash
# The real game without an audio device, on a private X server (Xvfb, no
# window manager): the launcher is confirmed, then each of the seven sound
# failure boxes must stand centred on the game window and take the keyboard,
# each told on standard error with its reason; after the last one the game
# runs and Escape on the title ends it.
#   message_boxes_xvfb.sh GAME_DIR window|full
set -euo pipefail
game_dir=$1
mode=$2

fail() { echo "FAIL ($mode): $*" >&2; exit 1; }
for tool in Xvfb xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done

work=$(mktemp -d)
xpid=""
gpid=""
cleanup() {
  [ -n "$gpid" ] && kill -9 "$gpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number itself (tests run side by side).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

mkdir -p "$work/game/Log_Shot" "$work/runtime"
chmod 700 "$work/runtime"
for d in BitMap Se Mid; do ln -s "$game_dir/$d" "$work/game/$d"; done
# Window or full screen, music and effects on: what the launcher offers.
if [ "$mode" = full ]; then
  printf '\001\000\000\000\000\000\000\000\000\000\000\000' >"$work/game/Config.dat"
else
  printf '\000\000\000\000\000\000\000\000\000\000\000\000' >"$work/game/Config.dat"
fi

# In a sanitized build: GTK, fontconfig and D-Bus keep their caches until the
# process ends, which LeakSanitizer would count against the game.
(cd "$work/game" && exec env XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=no-such-driver \
   ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
   "$game_dir/zorumina" </dev/null >"$work/out" 2>"$work/err") &
gpid=$!

# "ID X Y W H" of every shown window of the game of the given WM_CLASS
# class: Zorumina for GTK's (the launcher, the boxes), zorumina for SDL's.
windows() {
  for id in $(xdotool search --onlyvisible --classname '^zorumina$' 2>/dev/null); do
    xprop -id "$id" WM_CLASS 2>/dev/null | grep -q "\"$1\"\$" || continue
    xwininfo -id "$id" | awk -v id="$id" '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
      /Width:/{w=$2} /Height:/{h=$2} /Map State/{m=$3} END{if (m == "IsViewable") print id, x, y, w, h}'
  done
}
# Waits for a GTK window no larger than W x H (or larger than it with -big); prints it.
wait_gtk() {
  for _ in $(seq 200); do
    kill -0 "$gpid" 2>/dev/null || fail "the game ended: $(cat "$work/err")"
    while read -r id x y w h; do
      if [ "$1" = -big ]; then
        [ "$w" -gt 400 ] && { echo "$id $x $y $w $h"; return 0; }
      elif [ "$w" -le 400 ] && [ "$h" -le 200 ] && [ "$w" -gt 20 ]; then
        echo "$id $x $y $w $h"; return 0
      fi
    done < <(windows Zorumina)
    sleep 0.05
  done
  fail "no ${1/-big/launcher} window appeared; standard error: $(cat "$work/err")"
}

read -r launcher _ < <(wait_gtk -big)
sleep 0.3
xdotool key Return

last=""
for box in $(seq 7); do
  while :; do
    read -r id x y w h < <(wait_gtk box)
    [ "$id" != "$last" ] && break
    sleep 0.05
  done
  last=$id
  read -r _ gx gy gw gh < <(windows zorumina | head -n 1) || fail "box $box: no game window"
  # The box's middle on the game window's, to the pixel.
  dx=$(( (2 * x + w) - (2 * gx + gw) ))
  dy=$(( (2 * y + h) - (2 * gy + gh) ))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
    fail "box $box at ${w}x${h}+$x+$y is not centred on the game window ${gw}x${gh}+$gx+$gy"
  focus=$(xdotool getwindowfocus)
  [ "$focus" = "$id" ] || fail "box $box does not have the keyboard (window $focus has it)"
  sleep 0.1
  xdotool key Return
done

# The seven boxes' lines, each with its reason.
music=" (no audio device: music is off for this run)"
expected="ゾルミナ: DirectMusicの初期化に失敗$music"
for _ in 1 2 3 4 5; do expected+=$'\n'"ゾルミナ: MIDIのロードに失敗$music"; done
expected+=$'\n'"ゾルミナ: DirectSoundオブジェクトの作成に失敗 (no audio device: sound effects are off for this run)"
told=$(grep '失敗' "$work/err" || true)
[ "$told" = "$expected" ] || fail "standard error told:"$'\n'"$told"$'\n'"expected:"$'\n'"$expected"

# The game window has the keyboard again and the game runs: Escape on the
# title quits (held for a while: the game looks at the keys once a frame).
for _ in $(seq 100); do
  [ "$(xdotool getwindowfocus)" = "$(windows zorumina | head -n 1 | cut -d' ' -f1)" ] && break
  sleep 0.05
done
sleep 1
xdotool keydown Escape
sleep 0.3
xdotool keyup Escape
for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$gpid" 2>/dev/null && fail "the game did not end on Escape"
status=0
wait "$gpid" || status=$?
gpid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/err")"
echo "ok ($mode): seven boxes centred on the game window, each told with its reason"
