#!/bin/sh
# tools/fuzz-long.sh [MINUTES] [KEYFUZZ OPTIONS]: the long pass of the key fuzzer.
# Builds the sanitizer tree build-asan (AddressSanitizer and UndefinedBehaviorSanitizer,
# leak checks included) and runs all ten programs on random key scripts for MINUTES
# (default 15). Every failure prints the command that replays it.
set -e
cd "$(dirname "$0")/.."
minutes=${1:-15}
[ $# -gt 0 ] && shift
build=${TORV_FUZZ_BUILD:-build-asan}
./tools/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORV_SANITIZE=ON -DTORV_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"${TORV_JOBS:-2}" --target keyfuzz bench41 bench31 bench21 bench22 \
  view23 view22 view42 view43 view33 view32
exec "$build/fuzz/keyfuzz" --dir "$build" --minutes "$minutes" --keys 400 --timeout 120 "$@"
