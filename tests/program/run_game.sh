#!/usr/bin/env bash
# Runs the program as a player would, from a folder of its own: run_game.sh <quarvine>
# <run folder> <Data folder or "none"> <frames> <check>. The folder is made by run_folder.sh,
# and the settings file turns the debug switch on so that the script's entry points reach
# ReleaseInform.log.
set -u
program=$1 run=$2 data=$3 frames=$4 check=$5
bash "$(dirname "$0")/run_folder.sh" "$program" "$run" "$data" || exit 2
printf '[GraphicsOptions]\r\nResolutionW=320\r\nResolutionH=240\r\nWindowed=1\r\n[Cheat]\r\nCheat=%s\r\n' \
  "${QUARVINE_CHEAT_CODE:-RedWolfBoots}" > "$run/Quarvine.ini"
cd /
QUARVINE_QUIT_AFTER_FRAMES=$frames bash "$(dirname "$0")/run_once_more_on_leak_checker_crash.sh" \
  "$run/quarvine" -nointro
code=$?
log="$run/ReleaseInform.log"
# The log's lines end with CR LF.
count() { tr -d '\r' < "$log" 2>/dev/null | grep -c -x "$1" || true; }
case $check in
  runs)
    [ "$code" = 0 ] || { echo "exit code $code"; cat "$log"; exit 1; }
    for line in "Thank you for using the Release version of inform" "Line 1" "Line 6" Setup; do
      [ "$(count "$line")" = 1 ] || { echo "expected one \"$line\""; cat "$log"; exit 1; }
    done
    processed=$(count Process)
    [ "$processed" -ge $((frames - 2)) ] && [ "$processed" -le "$frames" ] ||
      { echo "\"Process\" ran $processed times in $frames frames"; exit 1; } ;;
  no-data)
    [ "$code" != 0 ] || { echo "a run without Data ended with exit code 0"; exit 1; }
    grep -q "looked for the folder \"Data\" at .*/$(basename "$run")/Data " "$log" ||
      { echo "no message naming the Data folder"; cat "$log"; exit 1; } ;;
esac
echo "ok: $check"
