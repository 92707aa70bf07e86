#!/usr/bin/env bash
# copy_keeps_what_is_saved.sh <mksampledata> <sample sources>: the sample is made whole and
# afresh, and copied below the Data folder where a file is missing or still holds what the last
# copy laid there; a file a player or a modder changed is kept and named, every other file there
# is left alone, and a Data folder linked to other game data gets nothing.
set -u
tool=$1 sources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1"; exit 1; }
build_sample() { "$tool" "$sources" "$work/Sample" "$1" > "$work/said" || fail "mksampledata ended with $?"; }

build_sample "$work/Data"
diff -r "$work/Sample" "$work/Data" > /dev/null || fail "a fresh Data folder is not the sample"
[ -s "$work/said" ] && fail "a fresh copy kept something: $(cat "$work/said")"

sheet=Cinematics/lev1/intr_text.slk
printf 'a modder'"'"'s sheet\r\n' > "$work/Data/$sheet"
printf 'a save' > "$work/Data/player0.sav"
printf 'reassembled' > "$work/Data/base.osi"
# Laid by an older build, whose sample held other bytes there.
printf 'an older sample' | tee "$work/Sample/Art/shadow0000.tga" > "$work/Data/Art/shadow0000.tga"
mkdir "$work/Music" && ln -sfn "$work/Music" "$work/Data/Music.linked" && rm -r "$work/Data/Music" &&
  mv "$work/Data/Music.linked" "$work/Data/Music"
rm "$work/Data/Sounds/Sounds.blk"
unchanged=$(stat -c %i "$work/Data/Characters/grub.blk")
printf 'left by an older sample' > "$work/Sample/stale"
build_sample "$work/Data"
[ "$(cat "$work/Data/$sheet")" = "a modder's sheet"$'\r' ] || fail "the modder's sheet was changed"
[ "$(cat "$work/Data/player0.sav")" = "a save" ] || fail "the player's save was changed"
[ "$(cat "$work/Data/base.osi")" = reassembled ] || fail "the modder's script was written over"
[ "$(ls "$work/Music")" = "" ] || fail "a folder linked elsewhere was written into"
[ "$(cat "$work/said")" = "mksampledata: kept as a player or a modder changed them below $work/Data: Music base.osi" ] ||
  fail "the kept files were not named in one line: $(cat "$work/said")"
cmp -s "$work/Sample/Art/shadow0000.tga" "$work/Data/Art/shadow0000.tga" || fail "what a build laid was not written over"
cmp -s "$work/Sample/Sounds/Sounds.blk" "$work/Data/Sounds/Sounds.blk" || fail "a missing file was not copied"
[ "$(stat -c %i "$work/Data/Characters/grub.blk")" = "$unchanged" ] || fail "a file holding the sample was written again"
[ ! -e "$work/Sample/stale" ] && [ ! -e "$work/Sample/$sheet" ] && [ ! -e "$work/Sample.laid" ] ||
  fail "the sample holds more than this run made"
[ -d "$work/Sample/Cinematics/lev1" ] || fail "the sample lacks the editors' folders"
find "$work/Data" -name '*.part' | grep -q . && fail "a file written beside was left"

# A run that fails before its copy (a slip in the script) leaves what the last copy laid known.
printf 'an older sample' | tee "$work/Sample/Art/shadow0000.tga" > "$work/Data/Art/shadow0000.tga"
cp -R "$sources" "$work/sources" && printf 'not an instruction\n' >> "$work/sources/base.osa"
"$tool" "$work/sources" "$work/Sample" "$work/Data" 2> /dev/null && fail "a slip in the script was not refused"
build_sample "$work/Data"
cmp -s "$work/Sample/Art/shadow0000.tga" "$work/Data/Art/shadow0000.tga" ||
  fail "what a build laid was kept after a failed run"

mkdir "$work/Other" && printf 'game data' > "$work/Other/base.osi"
ln -s "$work/Other" "$work/Linked"
build_sample "$work/Linked"
[ "$(ls "$work/Other")" = base.osi ] && [ "$(cat "$work/Other/base.osi")" = "game data" ] ||
  fail "linked game data was written into"
grep -q "links to other game data" "$work/said" || fail "the linked folder was not named"
[ -f "$work/Sample/base.osi" ] || fail "the sample was not made beside linked game data"
echo ok
