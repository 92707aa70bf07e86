#!/usr/bin/env bash
# Runs a command; when it fails only because the leak checker's own thread crashed while it
# stopped the others at exit (a known fault of the sanitizer runtime, not a leak report), runs
# it once more. A real failure or leak report still fails.
set -u
errors=$(mktemp) || exit 2
trap 'rm -f "$errors"' EXIT
run() {
  "$@" 2> >(tee "$errors" >&2)
  code=$?
  wait
}
run "$@"
if [ "$code" != 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$errors"; then
  echo "the leak checker crashed at exit; running once more"
  run "$@"
fi
exit "$code"
