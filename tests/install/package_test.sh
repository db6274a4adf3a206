#!/bin/sh
# One part of the Debian package's test:
#   package_test.sh PART BUILD_DIR SOURCE_DIR WORK_DIR APP_ID INSTALLED_PREFIX
# setup makes two packages of BUILD_DIR with scripts/package.sh, the second
# a later revision; the other parts check them, comparing with what
# cmake --install put into INSTALLED_PREFIX; cleanup removes WORK_DIR.
# The part "system" installs, upgrades and removes the package for real,
# only as root and only where no zorumina package is installed already
# (it ends with 77, skipped, otherwise). ZOR_LINTIAN and
# ZOR_DESKTOP_FILE_VALIDATE name the tools.
set -eu
part=$1 build=$2 src=$3 work=$4 id=$5 installed=$6
unpacked="$work/unpacked"
entry_path=usr/share/applications/$id.desktop
skipped=77

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

skip() {
  echo "SKIPPED: $*"
  exit $skipped
}

need_tool() {
  [ -n "$2" ] && [ -x "$2" ] || fail "$1 is missing (scripts/deps.sh installs it)"
}

new_scratch() {
  scratch="$work/$part"
  rm -rf "$scratch"
  mkdir -p "$scratch/runtime"
  chmod 700 "$scratch/runtime"
}

# The one package in a folder of setup's.
package_in() {
  set -- "$work/$1"/zorumina_*.deb
  [ $# -eq 1 ] && [ -f "$1" ] || fail "no single package in $work/$1: $*"
  echo "$1"
}

# The game's own version, which the package's version starts with.
game_version() {
  "$build/game/zorumina" --version | sed -n 's/^zorumina //p'
}

# A value of a desktop entry's main group.
entry_value() {
  sed -n "s/^$2=//p" "$1"
}

# The desktop entry's command, run without any display, in the data folder
# under $1: the game says so and ends, having prepared that folder.
run_entry_without_display() {
  status=0
  (cd / && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no-such-driver XDG_DATA_HOME="$1" \
    XDG_RUNTIME_DIR="$scratch/runtime" "$2") > "$scratch/out" 2> "$scratch/err" || status=$?
  [ "$status" = 0 ] || fail "the game ended with $status: $(cat "$scratch/err")"
  grep -q 'no display available' "$scratch/err" || fail "the game said: $(cat "$scratch/err")"
  [ -d "$1/zorumina/Log_Shot" ] || fail "the game prepared no data folder in $1"
}

# Every file and link of a tree, one path a line, relative to it.
tree_files() {
  (cd "$1" && find . -mindepth 1 ! -type d | LC_ALL=C sort)
}

# Names, kinds, sizes, times, modes and contents of everything in a folder
# (or "absent"), to tell whether anything touched it.
snapshot() {
  if [ -e "$1" ] || [ -L "$1" ]; then
    (cd "$1" && find . -printf '%p %y %s %T@ %m %l\n' | LC_ALL=C sort &&
      find . -type f -exec md5sum {} + | LC_ALL=C sort)
  else
    echo absent
  fi
}

case "$part" in
setup)
  rm -rf "$work"
  mkdir -p "$work"
  # The suite's own build, as it stands; the second package is the same
  # game as a later revision, to upgrade to.
  "$src/scripts/package.sh" --build-dir "$build" --out "$work/first" --no-deps --no-lint > "$work/first.log" 2>&1 ||
    { cat "$work/first.log" >&2; fail "scripts/package.sh failed"; }
  "$src/scripts/package.sh" --build-dir "$build" --out "$work/second" --revision 2 --no-deps --no-lint \
    > "$work/second.log" 2>&1 || { cat "$work/second.log" >&2; fail "scripts/package.sh --revision 2 failed"; }
  [ "$(tail -n 1 "$work/first.log")" = "$(package_in first)" ] || fail "package.sh named another file"
  dpkg-deb -R "$(package_in first)" "$unpacked"
  ;;

contents)
  new_scratch
  first=$(package_in first) second=$(package_in second)
  version=$(game_version)
  arch=$(dpkg --print-architecture)
  [ "$(basename "$first")" = "zorumina_$version-1_$arch.deb" ] || fail "the package is named $(basename "$first")"
  field() { dpkg-deb -f "$first" "$1"; }
  [ "$(field Package)" = zorumina ] || fail "Package is '$(field Package)'"
  [ "$(field Version)" = "$version-1" ] || fail "Version is '$(field Version)'"
  [ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
  [ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
  field Maintainer | grep -Eq '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' || fail "Maintainer is '$(field Maintainer)'"
  field Description | head -n 1 | grep -q 'tank shooter' || fail "Description is '$(field Description)'"
  # The libraries come from the programs themselves, the SoundFont by name.
  depends=$(field Depends)
  for dep in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libgtk-3-0 timgm6mb-soundfont; do
    echo "$depends" | sed 's/ *[,|] */\n/g' | grep -q "^$dep\( \|$\)" || fail "Depends lacks $dep: $depends"
  done
  dpkg --compare-versions "$(dpkg-deb -f "$second" Version)" gt "$version-1" ||
    fail "the second package's version $(dpkg-deb -f "$second" Version) is not higher"

  # What cmake --install gives, the programs in /usr/games and the manual
  # pages compressed as Debian keeps them, plus the packaging's own files.
  tree_files "$installed" | sed -e 's|^\./bin/|./games/|' -e 's|^\(\./share/man/man6/.*\.6\)$|\1.gz|' \
    -e 's|^\./|./usr/|' > "$scratch/expected"
  printf '%s\n' ./usr/share/doc/zorumina/copyright ./usr/share/doc/zorumina/changelog.Debian.gz >> "$scratch/expected"
  printf '%s\n' ./DEBIAN/control ./DEBIAN/md5sums >> "$scratch/expected"
  LC_ALL=C sort -o "$scratch/expected" "$scratch/expected"
  tree_files "$unpacked" > "$scratch/actual"
  diff "$scratch/expected" "$scratch/actual" > "$scratch/diff" || { cat "$scratch/diff" >&2; fail "the package holds other files"; }
  # No maintainer scripts (DEBIAN/ holds only the two files above): nothing
  # of the package's runs when it is installed, upgraded or removed.
  (cd "$unpacked" && md5sum --quiet -c DEBIAN/md5sums) || fail "md5sums does not match the files"

  for d in BitMap Se Mid; do
    diff -r "$installed/share/zorumina/$d" "$unpacked/usr/share/zorumina/$d" > /dev/null ||
      fail "usr/share/zorumina/$d differs from the installed $d"
  done
  for f in share/metainfo/$id.metainfo.xml share/doc/zorumina/README.md; do
    cmp -s "$installed/$f" "$unpacked/usr/$f" || fail "usr/$f differs from the installed one"
  done
  cmp -s "$src/dist/zorumina.sh" "$unpacked/usr/games/zorumina" || fail "usr/games/zorumina is not the starter"
  for page in zorumina zorumina-replay; do
    gzip -dc "$unpacked/usr/share/man/man6/$page.6.gz" | cmp -s - "$installed/share/man/man6/$page.6" ||
      fail "the package's $page.6 is not the installed one"
  done
  # The programs without their symbols, as Debian ships them.
  for f in usr/libexec/zorumina/zorumina usr/games/zorumina-replay; do
    [ -x "$unpacked/$f" ] || fail "$f is no program"
    readelf -S "$unpacked/$f" | grep -q '\.symtab' && fail "$f keeps its symbols"
  done
  [ "$("$unpacked/usr/games/zorumina" --version)" = "zorumina $version" ] || fail "the packaged game says another version"

  gzip -dc "$unpacked/usr/share/doc/zorumina/changelog.Debian.gz" > "$scratch/changelog"
  [ "$(head -n 1 "$scratch/changelog")" = "zorumina ($version-1) unstable; urgency=medium" ] ||
    fail "the changelog begins '$(head -n 1 "$scratch/changelog")'"
  grep -q '^Files: \*$' "$unpacked/usr/share/doc/zorumina/copyright" || fail "the copyright file covers no files"
  ;;

lintian)
  need_tool lintian "$ZOR_LINTIAN"
  new_scratch
  # Errors and warnings fail, but the one that asks a first package for the
  # Debian archive to close its bug: this one is not meant for the archive.
  "$ZOR_LINTIAN" --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$(package_in first)" \
    > "$scratch/tags" 2> "$scratch/err" || { cat "$scratch/tags" "$scratch/err" >&2; fail "lintian finds fault"; }
  cat "$scratch/tags"
  ;;

desktop_entry)
  need_tool desktop-file-validate "$ZOR_DESKTOP_FILE_VALIDATE"
  new_scratch
  entry="$unpacked/$entry_path"
  "$ZOR_DESKTOP_FILE_VALIDATE" "$entry" || fail "desktop-file-validate finds fault with the package's entry"
  [ "$(entry_value "$entry" Exec)" = /usr/games/zorumina ] || fail "Exec is '$(entry_value "$entry" Exec)'"
  [ "$(entry_value "$entry" TryExec)" = /usr/games/zorumina ] || fail "TryExec is '$(entry_value "$entry" TryExec)'"
  # Apart from the starter's place it is the entry cmake --install writes.
  grep -v '^\(Try\)\{0,1\}Exec=' "$installed/share/applications/$id.desktop" > "$scratch/installed"
  grep -v '^\(Try\)\{0,1\}Exec=' "$entry" | cmp -s - "$scratch/installed" || fail "the entry differs from the installed one"
  # Its command, inside the unpacked tree, starts that tree's game.
  run_entry_without_display "$scratch/data" "$unpacked$(entry_value "$entry" Exec)"
  real=$(cd "$unpacked" && pwd -P)
  for d in BitMap Se Mid; do
    [ "$(readlink "$scratch/data/zorumina/$d")" = "$real/usr/share/zorumina/$d" ] ||
      fail "$d links to '$(readlink "$scratch/data/zorumina/$d")'"
  done
  ;;

system)
  [ "$(id -u)" = 0 ] || skip "installing the package for real needs root"
  command -v apt-get > /dev/null || skip "no apt-get"
  # A zorumina package the machine has (in any state but gone) is never
  # touched.
  before=$(dpkg-query -W -f='${db:Status-Abbrev}' zorumina 2> /dev/null || true)
  case "$before" in
  "" | ?n*) ;;
  *) skip "a zorumina package is on this machine already ($before)" ;;
  esac
  new_scratch
  first=$(package_in first) second=$(package_in second)
  version=$(game_version)
  apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 --no-install-recommends "$@" \
      > "$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log" >&2; fail "apt-get $*"; }
  }
  # Whatever happens from here on, the package goes again: any zorumina
  # package now on the machine is this test's.
  remove_ours() {
    case "$(dpkg-query -W -f='${db:Status-Abbrev}' zorumina 2> /dev/null || true)" in
    "" | ?n*) ;;
    *)
      echo "removing the zorumina package this test installed" >&2
      DEBIAN_FRONTEND=noninteractive dpkg --purge zorumina > /dev/null 2>&1 || true
      ;;
    esac
  }
  trap remove_ours EXIT
  trap 'exit 1' HUP INT TERM

  # The player's data folder, and one with progress in it that the
  # installed game is asked for its version in: installing, upgrading,
  # removing and asking leave both as they are.
  home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
  player_data="${XDG_DATA_HOME:-$home/.local/share}/zorumina"
  snapshot "$player_data" > "$scratch/player.before"
  planted="$scratch/home/.local/share/zorumina"
  mkdir -p "$planted/Log_Shot"
  printf 'progress' > "$planted/Gold.dat"
  snapshot "$planted" > "$scratch/planted.before"
  # The package's folders that the machine did not have before: they must
  # go with it.
  dpkg-deb -c "$second" | awk '{ print substr($6, 2) }' | sed 's|/$||' | grep . > "$scratch/paths"
  while read -r path; do
    [ -e "$path" ] || echo "$path"
  done < "$scratch/paths" > "$scratch/new_paths"

  check_installed() {
    [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' zorumina)" = "ii  $1" ] ||
      fail "dpkg says: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' zorumina)"
    while read -r path; do
      [ -e "$path" ] || fail "$path is missing"
    done < "$scratch/paths"
    [ "$(PATH="/usr/games:$PATH" zorumina --version)" = "zorumina $version" ] || fail "zorumina --version"
    [ "$(env -u XDG_DATA_HOME HOME="$scratch/home" /usr/games/zorumina --version)" = "zorumina $version" ] ||
      fail "/usr/games/zorumina --version"
  }

  apt_get install "$first"
  check_installed "$version-1"
  # The manual pages, as man finds and shows them (among any that another
  # installation of the game keeps elsewhere, as in /usr/local).
  for page in zorumina zorumina-replay; do
    man -aw "$page" | grep -qx "/usr/share/man/man6/$page.6.gz" || fail "man finds $page at '$(man -aw "$page")'"
  done
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -M /usr/share/man zorumina > "$scratch/man.txt" 2> "$scratch/man.err" ||
    fail "man zorumina"
  [ ! -s "$scratch/man.err" ] || fail "man zorumina warns: $(cat "$scratch/man.err")"
  grep -q 'zorumina - arcade tank shooter' "$scratch/man.txt" || fail "man zorumina shows: $(head -n 5 "$scratch/man.txt")"
  # The menu entry's command starts the installed game ...
  entry="/$entry_path"
  run_entry_without_display "$scratch/data" "$(entry_value "$entry" Exec)"
  [ "$(readlink "$scratch/data/zorumina/BitMap")" = /usr/share/zorumina/BitMap ] || fail "the game linked other assets"
  # ... and the installed runner plays a demo with the installed assets.
  mkdir "$scratch/play"
  (cd "$scratch/play" && XDG_RUNTIME_DIR="$scratch/runtime" /usr/games/zorumina-replay --script /usr/share/doc/zorumina/demos/title-tour.txt) > "$scratch/out" 2>&1 ||
    fail "the installed runner failed: $(cat "$scratch/out")"
  grep -q '^frames 494 quit yes exit 0 ' "$scratch/out" || fail "the title tour ended as: $(cat "$scratch/out")"

  apt_get install "$second"
  check_installed "$version-2"

  apt_get remove zorumina
  after=$(dpkg-query -W -f='${db:Status-Abbrev}' zorumina 2> /dev/null || true)
  case "$after" in
  "" | ?n*) ;;
  *) fail "after removal dpkg says '$after'" ;;
  esac
  while read -r path; do
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path was left behind"
  done < "$scratch/new_paths"

  snapshot "$player_data" | cmp -s - "$scratch/player.before" || fail "the player's data folder $player_data changed"
  snapshot "$planted" | cmp -s - "$scratch/planted.before" || fail "the planted data folder changed"
  ;;

cleanup)
  rm -rf "$work"
  ;;

*)
  fail "no part '$part'"
  ;;
esac
