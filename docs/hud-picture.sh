#!/usr/bin/env bash
# Makes docs/hud.png for the README: a moment of play, taken with the replay
# runner's Print Screen, with the parts of the head-up display numbered and
# named beside it. Needs the built runner and assets (scripts/build.sh
# zorumina-replay zorumina_assets) and ImageMagick (apt-get install imagemagick).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
game="$here/build/game"
out="${1:-$here/docs/hud.png}"
command -v convert >/dev/null || { echo "ImageMagick's convert is needed (apt-get install imagemagick)" >&2; exit 1; }
[ -x "$game/zorumina-replay" ] || { echo "build the runner first: scripts/build.sh zorumina-replay zorumina_assets" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Log_Shot"
for d in BitMap Se Mid; do ln -s "$game/$d" "$work/$d"; done
printf '\342\004\000\000' >"$work/Gold.dat"  # 1250 gold
cat >"$work/play.txt" <<'EOF'
227          # the intro, the menu
1 Z          # START
150
1 Z          # past the instruction panel
210          # the countdown
1 C          # the beam
300 X
100 Left+X
1 X
30 X
1 X
30 Right+X
1 X+PrintScreen
EOF
(cd "$work" && XDG_RUNTIME_DIR="$work" "$game/zorumina-replay" --script play.txt >/dev/null)

font=DejaVu-Sans
bold=DejaVu-Sans-Bold
# A numbered mark: number, centre x, centre y (on the 1000 x 480 canvas).
marks=()
mark() {
  marks+=(-fill '#ffd23c' -stroke '#3c1e00' -strokewidth 2 -draw "circle $2,$3 $(($2 + 10)),$3"
          -stroke none -fill '#3c1e00' -font "$bold" -pointsize 14 -annotate "+$(($2 - 4))+$(($3 + 5))" "$1")
}
# A line from a mark in the margin to the part it names.
lead() { marks+=(-stroke '#ffd23c' -strokewidth 2 -draw "line $1,$2 $3,$4" -stroke none); }

lead 644 79 631 79;   mark 2 656 79
lead 644 145 631 145; mark 3 656 145
lead 644 265 631 265; mark 5 656 265
lead 644 378 631 378; mark 6 656 378
lead 644 452 631 452; mark 7 656 452
mark 1 352 50
lead 432 250 444 250; mark 4 420 250

legend=(
  "1  Hit chain: kills in quick succession. The number shrinks away; then the chain pays 10 points a kill."
  "2  Score. It swells for a moment whenever it changes."
  "3  Main weapon (Z fires it) and its stock. C switches to the next while no main shot is out; an empty one is skipped."
  "4  Machine-gun heat. The bar drains while X fires and does not refill by itself: empty, it turns red and the gun is locked until it has refilled. A coolant item refills it."
  "5  Cannon, gun and hull. A pale trail follows a hit; numbers turn red at 30 and below; a part at 0 reads BROKEN (the hull WRECKED)."
  "6  Kills, and the kill count at which the game steps up next. In bonus time a countdown stands at the top right of the playfield."
  "7  Gold: paid by bonus time and by finished plays, spent in the shop."
)
# The legend, one entry under the other.
text=()
y=14
n=0
for entry in "${legend[@]}"; do
  n=$((n + 1))
  convert -size 300x -background none -fill '#e6ecf8' -font "$font" -pointsize 13 caption:"$entry" "$work/entry$n.png"
  text+=("$work/entry$n.png" -geometry "+684+$y" -composite)
  y=$((y + $(identify -format %h "$work/entry$n.png") + 14))
done

convert -size 1000x480 xc:'#14161e' \( "$work/Log_Shot/Dorvint.bmp" \) -geometry +0+0 -composite \
  "${marks[@]}" "${text[@]}" -colors 192 +dither -strip "PNG8:$out"
echo "$out"
