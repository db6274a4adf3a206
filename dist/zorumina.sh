#!/bin/sh
# The installed game's starter, installed as bin/zorumina. It runs the game
# program in the player's data folder, as ./play does for the build tree:
# creates the folder and its Log_Shot/ on the first start, links the asset
# folders of this installation into it and starts the game there. Everything
# is found from where this file lies, so a moved installation still works.
# Platform choice: the game keeps its progress in the player's data folder,
# not beside the program.
set -eu

self=$(readlink -f -- "$0")
prefix=$(cd -- "$(dirname -- "$self")/.." && pwd -P)
game="$prefix/libexec/zorumina/zorumina"

# With arguments the game only answers them (--help, --version, or its usage
# for anything else) and starts nothing, so the data folder is left alone.
if [ $# -gt 0 ]; then
  exec "$game" "$@"
fi

# The data folder by the XDG rules: $XDG_DATA_HOME/zorumina, else
# ~/.local/share/zorumina; a relative path in either variable counts as unset.
# Mended: without HOME this failed with a shell error, and a relative HOME or
# XDG_DATA_HOME put the data folder under the current directory.
data_home=${XDG_DATA_HOME:-}
case $data_home in /*) ;; *) data_home= ;; esac
if [ -z "$data_home" ]; then
  case ${HOME:-} in
  /*) data_home=$HOME/.local/share ;;
  *)
    echo "zorumina: HOME is not set to an absolute path, so there is no data folder to keep your progress in;" \
      "set HOME (or XDG_DATA_HOME) to one and start again" >&2
    exit 1
    ;;
  esac
fi
data="$data_home/zorumina"
mkdir -p -- "$data/Log_Shot"
for d in BitMap Se Mid; do
  # A real folder of that name is the player's own and stays as it is; a
  # link (perhaps to another build or installation) is pointed here.
  if [ -L "$data/$d" ] || [ ! -e "$data/$d" ]; then
    ln -sfn -- "$prefix/share/zorumina/$d" "$data/$d"
  fi
done
cd -- "$data"
exec "$game"
