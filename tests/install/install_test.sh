#!/bin/sh
# One part of the installation test:
#   install_test.sh PART BUILD_DIR SOURCE_DIR WORK_DIR APP_ID
# setup installs BUILD_DIR into WORK_DIR/"pre fix"; the other parts check
# that installation, each in a scratch folder of its own; cleanup removes
# WORK_DIR. ZOR_CMAKE, ZOR_DESKTOP_FILE_VALIDATE, ZOR_APPSTREAMCLI and
# ZOR_MANDOC name the tools.
set -eu
part=$1 build=$2 src=$3 work=$4 id=$5
prefix="$work/pre fix"
sizes="16 24 32 48 64 128 256"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Big-endian 32-bit number at a byte offset of a file.
u32be() {
  od -An -tu1 -j"$2" -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'
}

# A value of the desktop entry's main group.
entry_value() {
  sed -n "s/^$1=//p" "$prefix/share/applications/$id.desktop"
}

new_scratch() {
  scratch="$work/$part"
  rm -rf "$scratch"
  mkdir -p "$scratch/runtime"
  chmod 700 "$scratch/runtime"
}

need_tool() {
  [ -n "$2" ] && [ -x "$2" ] || fail "$1 is missing (scripts/deps.sh installs it)"
}

case "$part" in
setup)
  rm -rf "$work"
  mkdir -p "$work"
  if ! "$ZOR_CMAKE" --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    fail "cmake --install $build --prefix '$prefix'"
  fi
  ;;

layout)
  new_scratch
  for f in bin/zorumina bin/zorumina-replay libexec/zorumina/zorumina; do
    [ -f "$prefix/$f" ] && [ -x "$prefix/$f" ] || fail "$f is not an installed program"
  done
  for d in BitMap Se Mid; do
    diff -r "$build/game/$d" "$prefix/share/zorumina/$d" > "$scratch/diff" || {
      cat "$scratch/diff" >&2
      fail "share/zorumina/$d is not the build's $d"
    }
  done
  [ ! -e "$prefix/share/zorumina/Log_Shot" ] || fail "Log_Shot/ belongs to each player's data folder"
  [ -f "$prefix/share/doc/zorumina/demos/title-tour.txt" ] || fail "the demo scripts are not installed"
  [ -f "$prefix/share/doc/zorumina/docs/hud.png" ] || fail "the README's picture is not installed"
  for size in $sizes; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$png" ] || fail "no icon of $size pixels"
    [ "$(od -An -tx1 -N8 "$png" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is no PNG file"
    [ "$(u32be "$png" 16)" = "$size" ] && [ "$(u32be "$png" 20)" = "$size" ] || fail "$png is not $size x $size"
    [ "$(od -An -tu1 -j25 -N1 "$png" | tr -d ' ')" = 6 ] || fail "$png has no alpha channel"
  done
  ;;

desktop_entry)
  need_tool desktop-file-validate "$ZOR_DESKTOP_FILE_VALIDATE"
  entry="$prefix/share/applications/$id.desktop"
  [ -f "$entry" ] || fail "no desktop entry $entry"
  "$ZOR_DESKTOP_FILE_VALIDATE" "$entry" || fail "desktop-file-validate finds fault with $entry"
  # The starter by its full path, quoted for the blank in the prefix.
  [ "$(entry_value Exec)" = "\"$prefix/bin/zorumina\"" ] || fail "Exec is '$(entry_value Exec)'"
  [ "$(entry_value TryExec)" = "$prefix/bin/zorumina" ] || fail "TryExec is '$(entry_value TryExec)'"
  [ "$(entry_value Icon)" = "$id" ] || fail "Icon is '$(entry_value Icon)'"
  [ "$(entry_value Name)" = Zorumina ] || fail "Name is '$(entry_value Name)'"
  [ "$(entry_value 'Name\[ja\]')" = ゾルミナ ] || fail "Name[ja] is '$(entry_value 'Name\[ja\]')'"
  [ "$(entry_value Categories)" = "Game;ActionGame;" ] || fail "Categories are '$(entry_value Categories)'"
  # The window's class, so that the desktop knows the running game by it.
  [ "$(entry_value StartupWMClass)" = zorumina ] || fail "StartupWMClass is '$(entry_value StartupWMClass)'"
  ;;

metainfo)
  need_tool appstreamcli "$ZOR_APPSTREAMCLI"
  metainfo="$prefix/share/metainfo/$id.metainfo.xml"
  [ -f "$metainfo" ] || fail "no metainfo $metainfo"
  "$ZOR_APPSTREAMCLI" validate --no-net "$metainfo" || fail "appstreamcli finds fault with $metainfo"
  grep -q "<id>$id</id>" "$metainfo" || fail "the component is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the component does not launch $id.desktop"
  # The newest release (listed first) is the program's version.
  release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
  version=$("$prefix/bin/zorumina" --version)
  [ "$version" = "zorumina $release" ] || fail "the program says '$version', the newest release is '$release'"
  ;;

manual)
  need_tool mandoc "$ZOR_MANDOC"
  new_scratch
  version=$("$prefix/bin/zorumina" --version | sed -n 's/^zorumina //p')
  for page in zorumina zorumina-replay; do
    file="$prefix/share/man/man6/$page.6"
    [ -f "$file" ] || fail "no manual page $file"
    # Clean for mandoc's strictest lint, for groff with every warning and
    # for man itself.
    "$ZOR_MANDOC" -T lint -W style "$file" > "$scratch/lint" 2>&1 || true
    [ ! -s "$scratch/lint" ] || fail "mandoc finds fault with $page.6: $(cat "$scratch/lint")"
    groff -k -man -Tutf8 -ww -z "$file" > "$scratch/lint" 2>&1 || true
    [ ! -s "$scratch/lint" ] || fail "groff finds fault with $page.6: $(cat "$scratch/lint")"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" > "$scratch/$page.txt" 2> "$scratch/man.err" ||
      fail "man -l $page.6 failed: $(cat "$scratch/man.err")"
    [ ! -s "$scratch/man.err" ] || fail "man -l $page.6 warns: $(cat "$scratch/man.err")"
    grep -q "^ZORUMINA\(-REPLAY\)\{0,1\}(6) " "$scratch/$page.txt" || fail "$page.6 shows no title"
    grep -q "^\.TH .* \"zorumina $version\" " "$file" || fail "$page.6 is not of version $version"
    # Every option the program's help names is described: a tag of the
    # page's lists names it.
    "$prefix/bin/$page" --help | grep -o -- '--[a-z][a-z-]*' | sort -u > "$scratch/options"
    [ -s "$scratch/options" ] || fail "$page --help names no option"
    while read -r option; do
      roff=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
      grep -A1 '^\.TP' "$file" | grep -v '^\.TP' | grep -q -- "$roff\\b" || fail "$page.6 describes no $option"
    done < "$scratch/options"
  done
  ;;

runner)
  new_scratch
  # The installed runner in a folder of its own, far from both trees, reads
  # the installed assets ...
  mkdir "$scratch/play"
  (cd "$scratch/play" && XDG_RUNTIME_DIR="$scratch/runtime" "$prefix/bin/zorumina-replay" \
    --script "$src/demos/title-tour.txt" --state "$scratch/installed.json") > "$scratch/out" 2> "$scratch/err" ||
    fail "the installed runner failed: $(cat "$scratch/err")"
  grep -q '^frames 494 quit yes exit 0 ' "$scratch/out" || fail "the title tour ended as: $(cat "$scratch/out")"
  [ ! -s "$scratch/err" ] || fail "the installed runner complained: $(cat "$scratch/err")"
  # ... keeps the game's files in that folder and makes no asset folder there ...
  [ -f "$scratch/play/Config.dat" ] || fail "no Config.dat in the runner's folder"
  for d in BitMap Se Mid Log_Shot; do
    [ ! -e "$scratch/play/$d" ] || fail "the runner made $d in its folder"
  done
  # ... and plays the demo exactly as the build's runner does with the
  # build's assets linked, to the last field of the state.
  mkdir "$scratch/linked"
  for d in BitMap Se Mid; do ln -s "$build/game/$d" "$scratch/linked/$d"; done
  (cd "$scratch/linked" && XDG_RUNTIME_DIR="$scratch/runtime" "$build/game/zorumina-replay" \
    --script "$src/demos/title-tour.txt" --state "$scratch/built.json") > /dev/null 2>&1 ||
    fail "the build's runner failed"
  cmp -s "$scratch/installed.json" "$scratch/built.json" || fail "the installed runner played another game"
  # A folder with an asset folder of its own keeps to it: here an empty
  # Mid/, so no music loads.
  mkdir -p "$scratch/own/Mid"
  (cd "$scratch/own" && XDG_RUNTIME_DIR="$scratch/runtime" "$prefix/bin/zorumina-replay" --frames 1) \
    > /dev/null 2> "$scratch/own.err" || fail "the installed runner failed in a folder with Mid/"
  grep -q 'MIDIのロードに失敗' "$scratch/own.err" || fail "the runner did not keep to the folder's own Mid/"
  # The build's runner knows no installation: in an empty folder nothing loads.
  mkdir "$scratch/empty"
  (cd "$scratch/empty" && XDG_RUNTIME_DIR="$scratch/runtime" "$build/game/zorumina-replay" --frames 1) \
    > /dev/null 2> "$scratch/empty.err" || fail "the build's runner failed in an empty folder"
  grep -q 'MIDIのロードに失敗' "$scratch/empty.err" || fail "the build's runner found assets in an empty folder"
  ;;

starter)
  new_scratch
  # A copy stands for an installation moved elsewhere; its game program is
  # a probe that writes down where it runs and what it was given.
  moved="$scratch/moved prefix"
  cp -a "$prefix" "$moved"
  cat > "$moved/libexec/zorumina/zorumina" <<'PROBE'
#!/bin/sh
{ pwd -P; echo "$#"; for a in "$@"; do echo "$a"; done; } > "$PROBE_OUT"
PROBE
  chmod +x "$moved/libexec/zorumina/zorumina"
  probe="$scratch/probe"

  # First start without XDG_DATA_HOME: ~/.local/share/zorumina with its
  # Log_Shot/ and links to the moved installation's assets; the game runs there.
  home="$scratch/home"
  mkdir "$home"
  (cd / && env -u XDG_DATA_HOME HOME="$home" PROBE_OUT="$probe" "$moved/bin/zorumina") || fail "the starter failed"
  data="$home/.local/share/zorumina"
  [ -d "$data/Log_Shot" ] || fail "no $data/Log_Shot"
  for d in BitMap Se Mid; do
    [ "$(readlink "$data/$d")" = "$moved/share/zorumina/$d" ] || fail "$data/$d links to '$(readlink "$data/$d")'"
  done
  [ "$(sed -n 1p "$probe")" = "$(cd "$data" && pwd -P)" ] || fail "the game ran in $(sed -n 1p "$probe")"
  [ "$(sed -n 2p "$probe")" = 0 ] || fail "the game was given arguments"

  # Through a link to the starter, with XDG_DATA_HOME: a link of an earlier
  # installation is pointed here, a real folder of the player's stays.
  xdg="$scratch/xdg"
  mkdir -p "$xdg/zorumina/Se"
  echo mine > "$xdg/zorumina/Se/mine.wav"
  ln -s "$scratch/gone/BitMap" "$xdg/zorumina/BitMap"
  ln -s "$moved/bin/zorumina" "$scratch/zorumina"
  (cd / && XDG_DATA_HOME="$xdg" HOME="$home" PROBE_OUT="$probe" "$scratch/zorumina") || fail "the linked starter failed"
  [ "$(readlink "$xdg/zorumina/BitMap")" = "$moved/share/zorumina/BitMap" ] || fail "the old BitMap link stayed"
  [ "$(readlink "$xdg/zorumina/Mid")" = "$moved/share/zorumina/Mid" ] || fail "no Mid link"
  [ ! -L "$xdg/zorumina/Se" ] && [ -f "$xdg/zorumina/Se/mine.wav" ] || fail "the player's own Se/ was replaced"
  [ -d "$xdg/zorumina/Log_Shot" ] || fail "no Log_Shot/ in an existing data folder"
  [ "$(sed -n 1p "$probe")" = "$(cd "$xdg/zorumina" && pwd -P)" ] || fail "the game ran in $(sed -n 1p "$probe")"

  # Arguments go to the game program as they are; the data folder is left alone.
  (XDG_DATA_HOME="$scratch/untouched" HOME="$home" PROBE_OUT="$probe" "$moved/bin/zorumina" --version "a b") ||
    fail "the starter failed with arguments"
  [ "$(sed -n '2,4p' "$probe" | tr '\n' '|')" = "2|--version|a b|" ] || fail "the game was given: $(cat "$probe")"
  [ ! -e "$scratch/untouched" ] || fail "the starter made a data folder just to pass arguments on"

  # The options that start the game start it in the data folder, with the
  # files they name taken from where the starter was started.
  mkdir -p "$scratch/here"
  (cd "$scratch/here" && XDG_DATA_HOME="$scratch/demo-data" HOME="$home" PROBE_OUT="$probe" \
    "$moved/bin/zorumina" --playdemo "my demo.txt" --screen full --grab-presented=/tmp/g --record=r.rec) ||
    fail "the starter failed with --playdemo"
  here=$(cd "$scratch/here" && pwd -P)
  [ "$(sed -n 1p "$probe")" = "$(cd "$scratch/demo-data/zorumina" && pwd -P)" ] ||
    fail "a demo ran in $(sed -n 1p "$probe")"
  [ "$(sed -n '2,$p' "$probe" | tr '\n' '|')" = "6|--playdemo|$here/my demo.txt|--screen|full|--grab-presented=/tmp/g|--record=$here/r.rec|" ] ||
    fail "a demo was given: $(cat "$probe")"

  # The XDG rules: a relative XDG_DATA_HOME is ignored ...
  mkdir "$scratch/cwd"
  (cd "$scratch/cwd" && XDG_DATA_HOME=relative HOME="$home" PROBE_OUT="$probe" "$moved/bin/zorumina") ||
    fail "the starter failed with a relative XDG_DATA_HOME"
  [ "$(sed -n 1p "$probe")" = "$(cd "$data" && pwd -P)" ] || fail "the game ran in $(sed -n 1p "$probe")"
  # ... and without an absolute HOME there is no data folder: said plainly,
  # nothing made, the game not started.
  for unset_or_relative in unset relative; do
    rm -f "$probe"
    status=0
    if [ "$unset_or_relative" = unset ]; then
      (cd "$scratch/cwd" && env -u HOME -u XDG_DATA_HOME PROBE_OUT="$probe" "$moved/bin/zorumina") \
        2> "$scratch/err" || status=$?
    else
      (cd "$scratch/cwd" && env -u XDG_DATA_HOME HOME=home PROBE_OUT="$probe" "$moved/bin/zorumina") \
        2> "$scratch/err" || status=$?
    fi
    [ "$status" = 1 ] || fail "HOME $unset_or_relative: the starter ended with $status"
    grep -q '^zorumina: HOME is not set to an absolute path' "$scratch/err" ||
      fail "HOME $unset_or_relative: the starter said: $(cat "$scratch/err")"
    [ ! -e "$probe" ] || fail "HOME $unset_or_relative: the game was started"
  done
  [ -z "$(ls -A "$scratch/cwd")" ] || fail "a data folder was made under the current folder: $(ls -A "$scratch/cwd")"
  ;;

play)
  new_scratch
  # ./play checks for a data folder before it installs or builds anything.
  status=0
  (cd "$scratch" && env -u HOME -u XDG_DATA_HOME "$src/play") > "$scratch/out" 2> "$scratch/err" || status=$?
  [ "$status" = 1 ] || fail "./play without HOME ended with $status"
  grep -q '^play: HOME is not set to an absolute path' "$scratch/err" || fail "./play said: $(cat "$scratch/err")"
  [ ! -s "$scratch/out" ] || fail "./play went on: $(cat "$scratch/out")"
  ;;

game)
  new_scratch
  # The desktop entry's command starts the real game in the data folder;
  # without any display the game ends at once, as it does wherever there is none.
  eval "set -- $(entry_value Exec)"
  [ $# -eq 1 ] && [ "$1" = "$prefix/bin/zorumina" ] || fail "the entry runs '$*'"
  status=0
  (cd / && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no-such-driver XDG_DATA_HOME="$scratch/data" \
    XDG_RUNTIME_DIR="$scratch/runtime" "$@") > "$scratch/out" 2> "$scratch/err" || status=$?
  [ "$status" = 0 ] || fail "the game ended with $status: $(cat "$scratch/err")"
  grep -q 'no display available' "$scratch/err" || fail "the game said: $(cat "$scratch/err")"
  [ -L "$scratch/data/zorumina/BitMap" ] && [ -d "$scratch/data/zorumina/Log_Shot" ] ||
    fail "the data folder was not prepared"

  # Options through the starter reach the game program itself.
  [ "$("$prefix/bin/zorumina" --help | head -n 1)" = "usage: zorumina [--record FILE]" ] || fail "--help"
  status=0
  "$prefix/bin/zorumina" --no-such-option > "$scratch/out" 2> "$scratch/err" || status=$?
  [ "$status" = 2 ] || fail "an unknown option ended with $status"
  grep -q "unknown option '--no-such-option'" "$scratch/err" ||
    fail "an unknown option was told as: $(cat "$scratch/err")"
  ;;

cleanup)
  rm -rf "$work"
  ;;

*)
  fail "no part '$part'"
  ;;
esac
