#!/usr/bin/env bash
# Builds the Debian package zorumina_<version>_<architecture>.deb: the game
# as cmake --install puts it under /usr, with the packaging's own copyright
# and changelog, its library dependencies computed from the programs by
# dpkg-shlibdeps, and checked by lintian. The version is the project's
# (CMakeLists.txt) with a Debian revision, 1 unless told otherwise.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
  cat <<'USAGE'
usage: scripts/package.sh [--build-dir DIR] [--out DIR] [--revision N] [--maintainer 'NAME <MAIL>']
                          [--no-deps] [--no-lint]
  --build-dir DIR   package that build tree as it stands (configured and built already);
                    without it, build-deb/ is configured with Debian's build flags and built
  --out DIR         where the package goes (default: the build tree)
  --revision N      the Debian revision (default 1); a higher one makes a later package
                    of the same version of the game
  --maintainer M    the Maintainer field (default: the one in dist/debian/control)
  --no-deps         do not install what is missing (scripts/deps.sh)
  --no-lint         do not check the package with lintian
The path of the package is the last line printed.
USAGE
}

fail() {
  echo "package.sh: $*" >&2
  exit 1
}

build="" out="" revision=1 maintainer="" deps=yes lint=yes
while [ $# -gt 0 ]; do
  case "$1" in
  --build-dir) [ $# -ge 2 ] || fail "$1 needs a value"; build=$2; shift 2 ;;
  --out) [ $# -ge 2 ] || fail "$1 needs a value"; out=$2; shift 2 ;;
  --revision) [ $# -ge 2 ] || fail "$1 needs a value"; revision=$2; shift 2 ;;
  --maintainer) [ $# -ge 2 ] || fail "$1 needs a value"; maintainer=$2; shift 2 ;;
  --no-deps) deps=no; shift ;;
  --no-lint) lint=no; shift ;;
  -h | --help) usage; exit 0 ;;
  *) usage >&2; fail "unknown option '$1'" ;;
  esac
done
# A Debian revision is made of letters, digits and + . ~ and must start with
# a digit here, so that a higher number sorts later.
[[ $revision =~ ^[0-9][A-Za-z0-9+.~]*$ ]] || fail "the revision '$revision' is no Debian revision"

[ "$deps" = no ] || "$here/scripts/deps.sh"

if [ -z "$build" ]; then
  # Debian's build flags (hardening, fixed file paths) ahead of the
  # project's own build type, and no library linked that nothing uses.
  build="$here/build-deb"
  flags=$(cd "$here" && DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_LDFLAGS_MAINT_APPEND=-Wl,--as-needed \
    dpkg-buildflags --export=sh)
  eval "$flags"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS" -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" > /dev/null
  cmake --build "$build" --target zorumina zorumina-replay zorumina_assets
fi
[ -d "$build" ] || fail "no build tree $build"
build=$(cd "$build" && pwd)
[ -f "$build/dist/release.txt" ] || fail "$build is no configured build tree of the game"
out=$(mkdir -p "${out:-$build}" && cd "${out:-$build}" && pwd)

release() {
  sed -n "s/^$1=//p" "$build/dist/release.txt"
}
version="$(release version)-$revision"
date=$(release date)
arch=$(dpkg --print-architecture)
deb="$out/zorumina_${version}_${arch}.deb"
# Every date in the package is the release's, so the same sources give the
# same package.
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(date -u -d "$date 12:00:00" +%s)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The package's tree where Debian's tools look for it.
root="$work/debian/zorumina"
docs="$root/usr/share/doc/zorumina"

# cmake --install --prefix /usr, with the programs in /usr/games as Debian
# keeps games.
DESTDIR="$root" cmake -DCMAKE_INSTALL_PREFIX=/usr -DZOR_INSTALL_BINDIR=games \
  -P "$build/cmake_install.cmake" > "$work/install.log" ||
  { cat "$work/install.log" >&2; fail "installing $build failed"; }

# What Debian asks of every package: programs without their symbols (as
# dh_strip leaves them), compressed manual pages, the licence notes and the
# packaging's changelog beside the documentation.
programs=("$root/usr/libexec/zorumina/zorumina" "$root/usr/games/zorumina-replay")
strip --remove-section=.comment --remove-section=.note --strip-unneeded "${programs[@]}"
gzip -9n "$root"/usr/share/man/man6/*.6
install -m 0644 "$here/dist/debian/copyright" "$docs/copyright"
cp "$here/dist/debian/control" "$work/debian/control"
[ -n "$maintainer" ] || maintainer=$(sed -n 's/^Maintainer: //p' "$work/debian/control")
cat > "$work/debian/changelog" <<CHANGELOG
zorumina ($version) unstable; urgency=medium

  * Zorumina $(release version), packaged.

 -- $maintainer  $(date -u -R -d "@$SOURCE_DATE_EPOCH")
CHANGELOG
gzip -9n -c "$work/debian/changelog" > "$docs/changelog.Debian.gz"

# Files readable by everyone and written by their owner only; programs
# runnable by everyone.
chmod -R u+rwX,go=rX "$root"

# The library dependencies of the two programs, then the control file.
# dpkg-shlibdeps knows the package's tree by its DEBIAN/ folder.
mkdir -p "$root/DEBIAN"
(cd "$work" && dpkg-shlibdeps -Tdebian/zorumina.substvars "${programs[@]#"$work/"}")
(cd "$work" && dpkg-gencontrol -pzorumina -cdebian/control -ldebian/changelog -Tdebian/zorumina.substvars \
  -fdebian/files -Pdebian/zorumina -DMaintainer="$maintainer")
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" > /dev/null

if [ "$lint" = yes ]; then
  lintian --fail-on error --tag-display-limit 0 "$deb" >&2 || fail "lintian finds errors in $deb"
fi
echo "$deb"
