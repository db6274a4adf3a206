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

# Arguments the game only answers (--help, --version, or its usage for
# anything it does not know) start nothing, so the data folder is left
# alone. --record, --playdemo and --timedemo start the game in the data
# folder like no arguments do; the files they name are taken from where the
# starter was started.
starts=yes
value=""
for a do
  if [ -n "$value" ]; then value=""; continue; fi
  case $a in
    --record|--playdemo|--timedemo|--screen|--grab-presented) value=yes ;;
    --record=*|--playdemo=*|--timedemo=*|--screen=*|--grab-presented=*) ;;
    *) starts=no ;;
  esac
done
if [ "$starts" = no ]; then
  exec "$game" "$@"
fi
here=$(pwd -P)
absolute() {
  case $1 in
    /*|'') printf '%s' "$1" ;;
    *) printf '%s/%s' "$here" "$1" ;;
  esac
}
file=""
for a do
  shift
  if [ -n "$file" ]; then
    file=""
    set -- "$@" "$(absolute "$a")"
    continue
  fi
  case $a in
    --record|--playdemo|--timedemo|--grab-presented) file=yes; set -- "$@" "$a" ;;
    --record=*|--playdemo=*|--timedemo=*|--grab-presented=*)
      set -- "$@" "${a%%=*}=$(absolute "${a#*=}")" ;;
    *) set -- "$@" "$a" ;;
  esac
done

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
exec "$game" "$@"
