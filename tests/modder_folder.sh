#!/usr/bin/env bash
# A program folder of the test run's own, as a player and a modder leave theirs: the program
# (linked), a copy of the sample's Data with a save and the opening scene's subtitle sheet as the
# cinema editor saves it (with its table), the settings and a log. The tests that are given the
# program are given the one in this folder, so that whatever would reach the built program's
# folder reaches this one, and no test may change anything here.
#   modder_folder.sh make <quarvine> <sample Data> <modder's sheets> <folder>
#   modder_folder.sh check <folder>
# "make" makes the folder afresh and lists it, every entry with its file's checksum, in
# <folder>.made; "check" lists it again and names each entry a test wrote, renamed or removed.
set -u
mode=$1
listing() {
  (cd "$1" && find . -printf '%y %p %l\n' | LC_ALL=C sort && find . -type f -print0 | LC_ALL=C sort -z |
    xargs -0 sha256sum)
}
case $mode in
  make)
    program=$2 sample=$3 sheets=$4 folder=$5
    rm -rf "$folder" "$folder.made" && mkdir -p "$folder" || exit 2
    ln "$program" "$folder/quarvine" 2>/dev/null || cp "$program" "$folder/quarvine" || exit 2
    cp -R "$sample" "$folder/Data" && mkdir -p "$folder/Data/Cinematics/lev1" &&
      cp "$sheets/intr_text.slk" "$sheets/intr_text.slb" "$folder/Data/Cinematics/lev1/" || exit 2
    # A save whose first byte is 0: a game started here would move it aside.
    printf '\0a save of the test run\n' > "$folder/Data/player0.sav" &&
      printf '[GraphicsOptions]\r\nResolutionW=800\r\nResolutionH=600\r\nWindowed=1\r\n' > "$folder/Quarvine.ini" &&
      printf 'The log of a game played here\r\n' > "$folder/ReleaseInform.log" || exit 2
    listing "$folder" > "$folder.made.part" && mv "$folder.made.part" "$folder.made" || exit 2 ;;
  check)
    folder=$2
    [ -f "$folder.made" ] || { echo "$folder.made is missing: the folder was not made"; exit 1; }
    changes=$(listing "$folder" | diff "$folder.made" -) && exit 0
    echo "a test changed the program folder $folder (< as made, > as found):"
    echo "$changes"
    exit 1 ;;
  *) echo "usage: modder_folder.sh make|check ..." >&2; exit 2 ;;
esac
