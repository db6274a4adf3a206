#!/usr/bin/env bash
# The game for the browser: installs what is missing, builds it with
# Emscripten into build-web/ (index.html, page.js, index.js, index.wasm and
# index.data, the packed assets) and, with --serve, serves it on 127.0.0.1.
#
#   scripts/web.sh                 build
#   scripts/web.sh --serve [PORT]  build, then serve on http://127.0.0.1:PORT/ (8000)
#   scripts/web.sh --deps          only install what building and testing it need
#
# SDL2 and SDL2_mixer for the browser are built once from Debian's own source
# packages into ${XDG_CACHE_HOME:-~/.cache}/zorumina-web/ (Emscripten's
# ports would download theirs); the desktop build in build/ provides the
# generated assets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

mode=build
port=8000
case "${1:-}" in
  "") ;;
  --serve) mode=serve; port="${2:-8000}" ;;
  --deps) mode=deps ;;
  -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "scripts/web.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
esac

# ---- Debian packages: the desktop's (its asset generator makes the assets),
# Emscripten, the music renderer and encoder, the source unpacker; for the
# tests Chromium and Node.js's package manager.
web_packages=(emscripten fluidsynth vorbis-tools dpkg-dev xz-utils)
if [ "$mode" = deps ]; then
  web_packages+=(chromium)
  command -v npm >/dev/null 2>&1 || web_packages+=(npm)
fi
"$root/scripts/deps.sh" "${web_packages[@]}"

# Debian's Emscripten finds its JavaScript modules (acorn) where Debian's
# Node.js looks by itself; another Node.js is told.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# ---- SDL2 and SDL2_mixer for the browser, built once
emscripten_version="$(emcc -dumpversion 2>/dev/null || echo unknown)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/zorumina-web"
deps="$cache/sdl-emscripten-$emscripten_version"
mkdir -p "$cache"

build_sdl() {
  local work="$deps.work"
  rm -rf "$work" "$deps"
  mkdir -p "$work/lists/partial" "$work/archives/partial" "$work/src"
  # A private list of Debian's source packages, from the Debian repositories
  # the machine itself uses; the machine's own lists stay as they are.
  apt-get indextargets 'Created-By: Packages' --format '$(REPO_URI) $(RELEASE) $(COMPONENT) $(ORIGIN)' |
    awk '$3 == "main" && $4 == "Debian" { print "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] " $1 " " $2 " main" }' |
    sort -u >"$work/sources.list"
  if [ ! -s "$work/sources.list" ]; then
    echo "scripts/web.sh: no Debian repository in apt's lists (run apt-get update first)" >&2
    exit 1
  fi
  local apt=(apt-get -q -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work" -o Dir::Cache::archives="$work/archives")
  "${apt[@]}" update >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; exit 1; }
  (cd "$work/src" && "${apt[@]}" source --download-only libsdl2 libsdl2-mixer >>"$work/apt.log" 2>&1) ||
    { cat "$work/apt.log" >&2; exit 1; }
  (cd "$work/src" && for dsc in libsdl2_*.dsc libsdl2-mixer_*.dsc; do dpkg-source -x "$dsc" >/dev/null; done)
  local sdl mixer
  sdl="$(find "$work/src" -maxdepth 1 -type d -name 'libsdl2-2*' | head -n 1)"
  mixer="$(find "$work/src" -maxdepth 1 -type d -name 'libsdl2-mixer-*' | head -n 1)"
  echo "Building SDL2 ($(basename "$sdl")) and SDL2_mixer ($(basename "$mixer")) for the browser, once"
  emcmake cmake -S "$sdl" -B "$work/build-sdl" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work/prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$work/sdl.log" 2>&1 &&
    cmake --build "$work/build-sdl" >>"$work/sdl.log" 2>&1 &&
    cmake --install "$work/build-sdl" >>"$work/sdl.log" 2>&1 || { tail -n 30 "$work/sdl.log" >&2; exit 1; }
  # Ogg Vorbis by SDL_mixer's own decoder; nothing else, and no FluidSynth.
  emcmake cmake -S "$mixer" -B "$work/build-mixer" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work/prefix" \
    -DSDL2_DIR="$work/prefix/lib/cmake/SDL2" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON >"$work/mixer.log" 2>&1 &&
    cmake --build "$work/build-mixer" >>"$work/mixer.log" 2>&1 &&
    cmake --install "$work/build-mixer" >>"$work/mixer.log" 2>&1 || { tail -n 30 "$work/mixer.log" >&2; exit 1; }
  mkdir -p "$deps"
  mv "$work/prefix" "$deps/prefix"
  basename -a "$sdl" "$mixer" >"$deps/sources"
  rm -rf "$work"
}

(
  flock 9
  [ -f "$deps/sources" ] || build_sdl
) 9>"$cache/lock"

# ---- the tests' Node.js modules (puppeteer-core, driving the system's Chromium)
if [ "$mode" = deps ]; then
  modules="$root/tests/web/node_modules"
  if [ ! -f "$modules/.installed" ] || [ "$root/tests/web/package-lock.json" -nt "$modules/.installed" ]; then
    (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
    touch "$modules/.installed"
  fi
  exit 0
fi

# ---- the game, with the assets of a desktop build: build/ (made here), or
# the one ZOR_NATIVE_GAME_DIR names (the test suite's own)
native="${ZOR_NATIVE_GAME_DIR:-}"
if [ -z "$native" ]; then
  "$root/scripts/build.sh" zorumina_assets >/dev/null
  native="$root/build/game"
fi
emcmake cmake -S "$root" -B "$root/build-web/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZOR_WEB_DEPS="$deps/prefix" -DZOR_NATIVE_GAME_DIR="$native" -DZOR_WEB_SITE="$root/build-web" >/dev/null
cmake --build "$root/build-web/cmake"

if [ "$mode" = serve ]; then
  echo "Open the page in a browser; Ctrl+C stops the server."
  exec python3 "$root/web/serve.py" --port "$port" --dir "$root/build-web"
fi
