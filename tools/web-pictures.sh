#!/bin/sh
# tools/web-pictures.sh [BUILD]: makes web/pictures/PROGRAM.png, the pictures of the
# site's index, with the headless programs of the native tree BUILD (default build):
# the first evolution screen after start-up (a blank leaves the start screen, g draws),
# with the random generator not advanced.
# The browser tests check that the committed pictures are still these.
set -e
cd "$(dirname "$0")/.."
build="${1:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p web/pictures
for program in bench41 bench31 bench21 bench22 view23 view22 view42 view43 view33 view32; do
  "$build/$program" --headless --keys " g" --png "$work/$program"
  cp "$work/$program-001.png" "web/pictures/$program.png"
done
