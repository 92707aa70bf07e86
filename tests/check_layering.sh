#!/usr/bin/env bash
# Checks the layer order of the tree: base < platform < foundation < script < render < input
# < game < program. A file may include only its own layer and those below it, and only
# engine/platform/ may include the headers of SDL, OpenGL, OpenAL, mpg123, FFmpeg, cairo or CUPS
# (and tools/video/, the movie writer, those of FFmpeg). Within the game, the rooms' headers keep
# the room order below, and the editors (editor/, their own library over the game) are included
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
platform_hits=$(echo "$files" | grep -vE '^(engine/platform|tools/video)/' | xargs -r grep -lE "$platform_pattern")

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

# Inside a game folder, every file, sources too, keeps a coarser order of some rooms: a room may
# include rooms of its own level or lower, never one above it. Rooms not listed, and each
# folder's own root, are free.
room_upward=$(echo "$files" | grep '^game/' | xargs -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' | awk '
  BEGIN {
    level["Area/Print"] = 0;      level["Area/Loading"] = 0;   level["Area/Save"] = 1
    level["Area/Controls"] = 2
    level["Object/Events"] = 0;   level["Object/Octree"] = 1;  level["Object/Collision"] = 1
    level["Object/PhysicsGroup"] = 1; level["Object/Moveables"] = 1
    level["Character/Looks"] = 1; level["Character/MoveList"] = 1; level["Character/Motion"] = 1
    level["Character/AI"] = 1;    level["Character/Ruk"] = 1;  level["Character/Bosses"] = 1
    level["Directors/Lighting"] = 0; level["Directors/Camera"] = 1
    level["overlay/Hud"] = 0;     level["overlay/Particles"] = 1; level["overlay/Fonts"] = 1
  }
  function room(path,  parts, n) {
    n = split(path, parts, "/")
    return n >= 3 ? parts[1] "/" parts[2] : ""
  }
  {
    file = substr($0, 1, index($0, ":") - 1); sub(/^game\//, "", file)
    included = $0; sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
    own = room(file); other = room(included)
    same_folder = substr(own, 1, index(own, "/")) == substr(other, 1, index(other, "/"))
    if (own in level && other in level && same_folder && level[other] > level[own])
      printf "game/%s: includes \"%s\" from a room above its own\n", file, included
  }')

# The game's rooms by level, lowest first (the order tsort gives over the header-to-header
# includes between rooms), the editors' rooms last. A game header may include game headers of
# its own level or lower; the sources are free to call across rooms both ways. A new room gets
# a level here.
room_levels='
 0 Area/Print
 1 Area/Save
 2 Directors
 3 Directors/Camera
 4 Object/Events
 5 Object/Octree
 6 ProjectilesAndTools/Projectiles
 7 ProjectilesAndTools/Targeting
 8 cinema/Conversation
 9 overlay
10 overlay/Fonts
11 overlay/Hud
12 Character/MoveList
13 Area/Loading
14 Object/Collision
15 Character/Motion
16 Character/Looks
17 ProjectilesAndTools/Powers
18 Area
19 overlay/Particles
20 cinema/Cinema
21 Directors/Lighting
22 Audio
23 Object/PhysicsGroup
24 Object/Moveables
25 Character/AI
26 Character
27 Character/Ruk
28 Character/Bosses
29 Area/Controls
30 editor/Tables
31 editor/Controls
32 editor/Base
33 editor/Soundscape
34 editor/Conversation
35 editor/Cinema
'
header_upward=$(echo "$files" | grep -E '^game/.*\.(h|hpp)$' | xargs -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' | awk -v levels="$room_levels" '
  BEGIN {
    n = split(levels, rows, "\n")
    for (i = 1; i <= n; ++i)
      if (split(rows[i], cell, " ") == 2)
        level[cell[2]] = cell[1] + 0
    game = "^(Area|Character|Object|Directors|overlay|Audio|cinema|editor|ProjectilesAndTools)/"
  }
  function room(path) { sub(/\/[^\/]*$/, "", path); return path }
  {
    file = substr($0, 1, index($0, ":") - 1); sub(/^game\//, "", file)
    included = $0; sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
    if (included !~ game) next
    own = room(file); other = room(included)
    if (!(own in level)) printf "game/%s: its room %s has no level in the room order\n", file, own
    else if (!(other in level)) printf "game/%s: includes \"%s\" from %s, a room with no level\n", file, included, other
    else if (level[other] > level[own])
      printf "game/%s: includes \"%s\" from %s (level %d), above its own room %s (level %d)\n", file, included, other, level[other], own, level[own]
  }')

# The editors are a library over the game: the game and the engine never see them.
editor_hits=$(echo "$files" | grep -vE '^(game/editor|program|tests)/' | xargs -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"editor/' | sed -E 's/^([^:]*):.*"(editor\/[^"]*)".*/\1: includes "\2", and only editor\/, program\/ and tests\/ may include the editors/')

status=0
for found in "$header_upward" "$editor_hits"; do
  if [ -n "$found" ]; then
    echo "$found"
    status=1
  fi
done
if [ -n "$room_upward" ]; then
  echo "$room_upward"
  status=1
fi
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
