#!/usr/bin/env bash
# Runs the README's two by-hand script commands as written, from a clone's root whose build folder
# is this build's (its tools, a copy of its sample script image): the text osidis prints must
# assemble back into the same image.
set -euo pipefail
readme=$(realpath "$1") tools=$(realpath "$2") image=$(realpath "$3")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/build/Data"
ln -s "$tools" "$root/build/tools"
cp "$image" "$root/build/Data/base.osi"
cp "$root/build/Data/base.osi" "$root/image.before"
mapfile -t commands < <(grep -E '^    build/tools/osi/osi(dis|asm) ' "$readme")
[ "${#commands[@]}" -eq 2 ] || { echo "README gives ${#commands[@]} script tool commands, not 2" >&2; exit 1; }
cd "$root"
for command in "${commands[@]}"; do
  echo "+ ${command#    }"
  bash -c "${command#    }"
done
cmp image.before build/Data/base.osi
echo "the README's script tool commands run and give the image back"
