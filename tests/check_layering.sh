#!/usr/bin/env bash
# Only platform/ may include the headers of SDL, OpenGL, OpenAL, mpg123 or FFmpeg.
set -u
root=${1:-.}
cd "$root" || exit 2
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.]|GL/|GLES|KHR/|AL/|al\.h|alc\.h|mpg123|libav|libsw)'
hits=$(git ls-files -co --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.c' 2>/dev/null \
  | grep -v '^platform/' | xargs -r grep -nE "$pattern" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "platform headers included outside platform/:"
  echo "$hits"
  exit 1
fi
echo "layering: clean"
