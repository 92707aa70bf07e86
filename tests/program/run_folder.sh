#!/usr/bin/env bash
# A folder of the program's own, as a player's: run_folder.sh <quarvine> <run folder> <Data folder
# or "none"> [<command>...]. The folder is made afresh with the executable linked into it (its
# folder is the game's root, where it writes its settings, its log and its saves) and Data beside
# it; the command, if one is given, then runs with each "{}" standing for the program there.
set -u
program=$1 run=$2 data=$3
shift 3
rm -rf "$run" && mkdir -p "$run" || exit 2
ln "$program" "$run/quarvine" 2>/dev/null || cp "$program" "$run/quarvine" || exit 2
# Data is a folder of links to the given one's entries, less a player's save (the game would go
# on from it): the save the run writes stays in the run folder.
if [ "$data" != none ]; then
  mkdir "$run/Data" || exit 2
  for entry in "$data"/*; do
    case ${entry##*/} in player*) ;; *) ln -s "$entry" "$run/Data/" || exit 2 ;; esac
  done
fi
[ $# = 0 ] && exit 0
command=("${@//\{\}/$run/quarvine}")
"${command[@]}"
