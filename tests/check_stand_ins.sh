#!/usr/bin/env bash
# A stand-in that takes a system call over for the whole process reaches only the programs that
# use it: check_stand_ins.sh <nm> <function>=<program>[,<program>...]... -- <test program>...
# fails when a test program not named for a function defines it.
set -u
nm=$1; shift
declare -A allowed
while [ "$1" != -- ]; do allowed[${1%%=*}]=,${1#*=},; shift; done
shift
status=0
for program in "$@"; do
  defined=$("$nm" "$program" | awk '$2 == "T" { print $3 }')
  for function in "${!allowed[@]}"; do
    if grep -qxF "$function" <<< "$defined" && [[ ${allowed[$function]} != *,${program##*/},* ]]; then
      echo "${program##*/} takes $function over, which none of its tests asks for"
      status=1
    fi
  done
done
exit $status
