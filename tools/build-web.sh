#!/bin/sh
# tools/build-web.sh [DIR]: builds the web site with Debian's emscripten into DIR
# (default build-web); the site is DIR/site, a folder of static files.
set -e
cd "$(dirname "$0")/.."
dir="${1:-build-web}"
# emcc runs the first python3 on PATH, and its optimizer needs Debian's acorn for node.
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# emcmake's default emulator line passes node a flag that Debian's node 18+ refuses.
emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" >/dev/null
cmake --build "$dir" -j"${TORV_JOBS:-8}"
