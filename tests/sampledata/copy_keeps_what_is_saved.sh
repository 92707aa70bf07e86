#!/usr/bin/env bash
# copy_keeps_what_is_saved.sh <mksampledata> <sample sources>: the sample is made whole and
# afresh, and copied over the Data folder's own files of the sample's names, every other file
# there kept; a Data folder linked to other game data gets nothing.
set -u
tool=$1 sources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1"; exit 1; }
build_sample() { "$tool" "$sources" "$work/Sample" "$1" > "$work/said" || fail "mksampledata ended with $?"; }

build_sample "$work/Data"
diff -r "$work/Sample" "$work/Data" > /dev/null || fail "a fresh Data folder is not the sample"

sheet=Cinematics/lev1/intr_text.slk
printf 'a modder'"'"'s sheet\r\n' > "$work/Data/$sheet"
printf 'a save' > "$work/Data/player0.sav"
printf 'reassembled' > "$work/Data/base.osi"
printf 'left by an older sample' > "$work/Sample/stale"
build_sample "$work/Data"
[ "$(cat "$work/Data/$sheet")" = "a modder's sheet"$'\r' ] || fail "the modder's sheet was changed"
[ "$(cat "$work/Data/player0.sav")" = "a save" ] || fail "the player's save was changed"
cmp -s "$work/Sample/base.osi" "$work/Data/base.osi" || fail "the sample's script was not copied over"
[ ! -e "$work/Sample/stale" ] && [ ! -e "$work/Sample/$sheet" ] || fail "the sample holds more than this run made"
[ -d "$work/Sample/Cinematics/lev1" ] || fail "the sample lacks the editors' folders"
ls "$work/Data" | grep -q '\.part$' && fail "a file written beside was left"

mkdir "$work/Other" && printf 'game data' > "$work/Other/base.osi"
ln -s "$work/Other" "$work/Linked"
build_sample "$work/Linked"
[ "$(ls "$work/Other")" = base.osi ] && [ "$(cat "$work/Other/base.osi")" = "game data" ] ||
  fail "linked game data was written into"
grep -q "links to other game data" "$work/said" || fail "the linked folder was not named"
[ -f "$work/Sample/base.osi" ] || fail "the sample was not made beside linked game data"
echo ok
