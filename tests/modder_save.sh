#!/usr/bin/env bash
# What a player and a modder leave beside the program, for the length of the test run:
#   modder_save.sh write <program folder> <slkrip> <sheet.slk> <state folder>
#   modder_save.sh check <program folder> <state folder>
# "write" puts there the opening scene's subtitle sheet as the cinema editor saves it (with the
# converted table), a save, the settings and a log, each only where that file is not there yet;
# a file that is there is the player's and is only read. "check", after the run, finds each of
# them as it was and takes away what "write" wrote, nothing else. Data linked to other game data
# gets nothing written into it.
set -u
mode=$1 program=$2
case $mode in
  write) slkrip=$3 sheet=$4 state=$5 ;;
  check) state=$3 ;;
  *) echo "usage: modder_save.sh write|check ..." >&2; exit 2 ;;
esac
data=$program/Data scene=$program/Data/Cinematics/lev1
written=$state/written sums=$state/sums

if [ "$mode" = check ]; then
  [ -f "$sums" ] || { echo "nothing was written: $sums is missing"; exit 1; }
  status=0
  sha256sum --quiet -c "$sums" || { echo "a test run changed what was saved beside the program"; status=1; }
  while IFS= read -r file; do rm -f "$file"; done < "$written"
  rm -rf "$state"
  exit $status
fi

mkdir -p "$state" || exit 2
touch "$written"
# Left by a run that ended before its check: ours to write again.
ours() { [ ! -e "$1" ] || grep -qxF "$1" "$written"; }
put() { # put <file> <command that writes it to the path it is given>
  local file=$1; shift
  if ours "$file"; then
    "$@" "$file.part" && mv "$file.part" "$file" || exit 2
    grep -qxF "$file" "$written" || echo "$file" >> "$written"
  fi
  [ ! -e "$file" ] || sha256sum "$file" >> "$sums.part"
}
text() { printf '%b' "$1" > "$2"; }
rm -f "$sums.part"
put "$program/Quarvine.ini" text '[GraphicsOptions]\r\nResolutionW=800\r\nResolutionH=600\r\nWindowed=1\r\n'
put "$program/ReleaseInform.log" text "A player's log\r\n"
if [ -d "$data" ] && [ ! -L "$data" ]; then
  # A save whose first byte is 0: a game started beside it would move it aside.
  put "$data/player0.sav" text '\0a player'"'"'s save\n'
  if [ -d "$scene" ]; then
    put "$scene/intr_text.slk" cp "$sheet"
    put "$scene/intr_text.slb" "$slkrip" "$scene/intr_text.slk" -q
  fi
fi
mv "$sums.part" "$sums"
