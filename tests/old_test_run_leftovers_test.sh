#!/usr/bin/env bash
# old_test_run_leftovers_test.sh <old_test_run_leftovers.sh> <what the old runs wrote>: on build
# folders of the test's own, shaped as an interrupted old test run left them, exactly the files
# that still hold the old run's bytes go, in one line, and every other file stays as it was.
set -u
script=$1 old=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1"; exit 1; }
listing() { (cd "$1" && find . -printf '%y %p %l\n' | LC_ALL=C sort && find . -type f -exec sha256sum {} + | LC_ALL=C sort); }
# <folder> <path below it> <the old run's file> [<bytes added>]
lay() { mkdir -p "$(dirname "$1/$2")" && cp "$old/$3" "$1/$2" && printf '%s' "${4:-}" >> "$1/$2"; }
old_files=(Quarvine.ini:Quarvine.ini ReleaseInform.log:ReleaseInform.log Data/player0.sav:player0.sav
  Data/player0.sav.damaged:player0.sav Data/player0.sav.damaged.1:player0.sav
  Data/Cinematics/lev1/intr_text.slk:intr_text.slk Data/Cinematics/lev1/intr_text.slb:intr_text.slb)
# What the player's folder holds besides: the program, the sample's files, a modder's other sheet
# and another save.
others() {
  mkdir -p "$1/Data/Cinematics/lev1" && touch "$1/quarvine" && printf 'script' > "$1/Data/base.osi" &&
    printf 'sheet\r\n' > "$1/Data/Cinematics/lev1/lev1_text.slk" && printf 'save' > "$1/Data/player1.sav"
}

# Left by an interrupted run, the game started once since: all of it goes, the rest stays.
left=$work/left keep=$work/left-kept
others "$left" && others "$keep"
for entry in "${old_files[@]}"; do lay "$left" "${entry%%:*}" "${entry#*:}"; done
said=$(bash "$script" "$left" "$old") || fail "it ended with $?"
[ "$(listing "$left")" = "$(listing "$keep")" ] || fail "it did not leave exactly the other files: $(diff <(listing "$keep") <(listing "$left"))"
[ "$(wc -l <<< "$said")" = 1 ] || fail "not one line: $said"
for entry in "${old_files[@]}"; do
  [[ $said == *" ${entry%%:*}"* ]] || fail "the line does not name ${entry%%:*}: $said"
done
[ -z "$(bash "$script" "$left" "$old")" ] || fail "a second run took something away"

# The same names holding other bytes (the settings with a key the game added, a save played on,
# a sheet saved again) or standing as links, and a Data folder linked to other game data: kept.
changed=$work/changed
others "$changed"
for entry in "${old_files[@]}"; do lay "$changed" "${entry%%:*}" "${entry#*:}" $'\r\n'; done
mkdir -p "$work/game" "$work/linked" && ln -s "$work/game" "$work/linked/Data"
for entry in "${old_files[@]}"; do
  path=${entry%%:*}
  [[ $path == Data/* ]] && lay "$work/game" "${path#Data/}" "${entry#*:}"
done
mkdir "$work/links" && lay "$work" saved.ini Quarvine.ini && ln -s "$work/saved.ini" "$work/links/Quarvine.ini"
for folder in "$changed" "$work/linked" "$work/links"; do
  before=$(listing "$folder") game=$(listing "$work/game")
  said=$(bash "$script" "$folder" "$old") || fail "it ended with $? on ${folder##*/}"
  [ -z "$said" ] && [ "$(listing "$folder")" = "$before" ] && [ "$(listing "$work/game")" = "$game" ] ||
    fail "a file of ${folder##*/} was taken away: $said"
done
echo ok
