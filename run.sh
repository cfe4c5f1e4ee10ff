#!/bin/sh
# ./run.sh [PROGRAM] [ARGS]: builds the programs and starts PROGRAM (default bench21)
# in a window, passing ARGS on.
set -e
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
program="${1:-bench21}"
[ $# -gt 0 ] && shift
exec "./build/$program" "$@"
