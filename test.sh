#!/bin/sh
# ./test.sh: installs what is missing, checks the layout of the sources against
# .clang-format (tools/check-format.sh), builds everything and runs every test; then
# builds the sanitizer tree (AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# the unit, end-to-end and key-fuzz tests again under it. TORV_NO_SANITIZERS=1 skips
# the second tree.
set -e
cd "$(dirname "$0")"
./tools/install-deps.sh
./tools/check-format.sh
jobs="$(nproc)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
if [ "${TORV_NO_SANITIZERS:-0}" != 1 ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORV_SANITIZE=ON -DTORV_BENCHMARKS=OFF >/dev/null
  cmake --build build-asan -j"$jobs"
  # The window and browser tests ran above; under the sanitizers they only add time.
  (cd build-asan && ctest --output-on-failure -j"$jobs" -LE "window|browser")
fi
