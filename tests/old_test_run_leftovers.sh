#!/usr/bin/env bash
# old_test_run_leftovers.sh <program folder> <what the old runs wrote>: older test runs wrote
# settings, a log, a save and the opening scene's subtitle sheet with its table beside the
# program, and one that was interrupted left them there (the save, once the game had started,
# moved aside to player0.sav.damaged). Each of those files that still holds those bytes is taken
# away, and one line names them; every other file, and one of those names with other bytes, is
# left as it is, and so is a Data folder linked to other game data.
set -u
program=$1 old=$2
gone=()
take() { # take <path below the program folder> <the old run's file>
  local file=$program/$1
  if [ -f "$file" ] && [ ! -L "$file" ] && cmp -s "$file" "$old/$2" && rm -f "$file"; then gone+=("$1"); fi
}
take Quarvine.ini Quarvine.ini
take ReleaseInform.log ReleaseInform.log
if [ -d "$program/Data" ] && [ ! -L "$program/Data" ]; then
  for save in "$program"/Data/player0.sav "$program"/Data/player0.sav.damaged "$program"/Data/player0.sav.damaged.[0-9]*; do
    take "${save#"$program"/}" player0.sav
  done
  take Data/Cinematics/lev1/intr_text.slk intr_text.slk
  take Data/Cinematics/lev1/intr_text.slb intr_text.slb
fi
[ ${#gone[@]} = 0 ] || echo "Took away what an interrupted test run had left beside the program: ${gone[*]}"
