#!/usr/bin/env bash
# Checks the layer order of the tree: base < platform < foundation < script < render < input
# < game < program. A file may include only its own layer and those below it, and only
# engine/platform/ may include the headers of SDL, OpenGL, OpenAL, mpg123, FFmpeg, cairo or CUPS
# (and tools/video/, the movie writer, those of FFmpeg; and the tests' stand-in over OpenAL's
# queueing, those of OpenAL). Within the game, the rooms' headers keep
# the tiers below, and the editors (editor/, their own library over the game) are included
# only by editor/, program/ and tests/.
set -u
root=${1:-.}
cd "$root" || exit 2

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files -co --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.c')
else
  files=$(find . -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) | sed 's#^\./##')
fi

platform_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.]|GL/|GLES|KHR/|AL/|al\.h|alc\.h|mpg123|libav|libsw|cairo|cups/)'
platform_hits=$(echo "$files" | grep -vE '^(engine/platform|tools/video)/|^tests/support/MfOpenALQueueWatch\.cpp$' | xargs -r grep -lE "$platform_pattern")

# Every quoted include as "file:included", ranked by the layer of each side.
upward=$(echo "$files" | xargs -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' | awk '
  function file_rank(f) {
    if (f ~ /^engine\/base\//) return 0;        if (f ~ /^engine\/platform\//) return 1
    if (f ~ /^engine\/foundation\//) return 2;  if (f ~ /^engine\/script\//) return 3
    if (f ~ /^engine\/render\//) return 4;      if (f ~ /^engine\/input\//) return 5
    if (f ~ /^game\//) return 6;                if (f ~ /^program\//) return 7
    return -1
  }
  function include_rank(i) {
    if (i ~ /^base\//) return 0;        if (i ~ /^platform\//) return 1
    if (i ~ /^foundation\//) return 2;  if (i ~ /^script\//) return 3
    if (i ~ /^render\//) return 4;      if (i ~ /^input\//) return 5
    if (i ~ /^(Area|Character|Object|Directors|overlay|Audio|cinema|editor|ProjectilesAndTools)\//) return 6
    if (i ~ /^program\//) return 7
    if (i ~ /^(tools|tests|bench|engine|game)\//) return 99
    return -1
  }
  {
    file = substr($0, 1, index($0, ":") - 1)
    included = $0; sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
    own = file_rank(file); rank = include_rank(included)
    if (own >= 0 && rank > own) printf "%s: includes \"%s\" from a layer above its own\n", file, included
  }')

# The game's rooms in tiers, lowest first; docs/ARCHITECTURE.md says what each tier means. A game
# header may include game headers of its own tier or lower, and the header includes between rooms
# form no loop (within a tier, where nothing else orders them); the sources are free to call
# across rooms both ways. A new room gets a tier here.
room_tiers='
0 Area/Print Area/Save Directors Directors/Camera Object/Events Object/Octree
0 ProjectilesAndTools/Projectiles ProjectilesAndTools/Targeting cinema/Conversation
0 overlay overlay/Fonts overlay/Hud
1 Area Area/Loading Character/Looks Character/Motion Character/MoveList Object/Collision
1 ProjectilesAndTools/Powers
2 Audio Directors/Lighting Object/PhysicsGroup Object/Moveables Character/AI cinema/Cinema
2 overlay/Particles
3 Character
4 Character/Ruk Character/Bosses Area/Controls
5 editor/Tables editor/Controls editor/Base editor/Soundscape editor/Conversation editor/Cinema
'
game_rooms='^(Area|Character|Object|Directors|overlay|Audio|cinema|editor|ProjectilesAndTools)/'
# Every game header's include of another room's header as "file room included-room".
room_includes=$(echo "$files" | grep -E '^game/.*\.(h|hpp)$' | xargs -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' | awk -v game="$game_rooms" '
  function room(path) { sub(/\/[^\/]*$/, "", path); return path }
  {
    file = substr($0, 1, index($0, ":") - 1); sub(/^game\//, "", file)
    included = $0; sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
    if (included ~ game) print file, room(file), room(included)
  }')
header_upward=$(echo "$room_includes" | awk -v tiers="$room_tiers" '
  BEGIN {
    n = split(tiers, rows, "\n")
    for (i = 1; i <= n; ++i) {
      cells = split(rows[i], cell, " ")
      for (c = 2; c <= cells; ++c)
        tier[cell[c]] = cell[1] + 0
    }
  }
  NF == 3 {
    file = $1; own = $2; other = $3
    if (!(own in tier)) printf "game/%s: its room %s has no tier in the room order\n", file, own
    else if (!(other in tier)) printf "game/%s: includes a header of %s, a room with no tier\n", file, other
    else if (tier[other] > tier[own])
      printf "game/%s: includes a header of %s (tier %d), above its own room %s (tier %d)\n", file, other, tier[other], own, tier[own]
  }')
# tsort names the rooms of a loop on its error output.
room_loop=$(echo "$room_includes" | awk 'NF == 3 && $2 != $3 { print $2, $3 }' | sort -u | tsort 2>&1 >/dev/null | sed -e '/contains a loop/d' -e 's/^tsort: //')
if [ -n "$room_loop" ]; then
  room_loop="the header includes between rooms form a loop:
$room_loop"
fi

# The editors are a library over the game: the game and the engine never see them.
editor_hits=$(echo "$files" | grep -vE '^(game/editor|program|tests)/' | xargs -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"editor/' | sed -E 's/^([^:]*):.*"(editor\/[^"]*)".*/\1: includes "\2", and only editor\/, program\/ and tests\/ may include the editors/')

status=0
for found in "$header_upward" "$room_loop" "$editor_hits"; do
  if [ -n "$found" ]; then
    echo "$found"
    status=1
  fi
done
if [ -n "$platform_hits" ]; then
  echo "platform headers included outside engine/platform/:"
  echo "$platform_hits"
  status=1
fi
if [ -n "$upward" ]; then
  echo "$upward"
  status=1
fi
[ $status -eq 0 ] && echo "layering: clean"
exit $status
