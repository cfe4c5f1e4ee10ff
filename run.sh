#!/bin/sh
# ./run.sh [PROGRAM] [ARGS]: builds the programs and starts PROGRAM (default bench21)
# in a window, passing ARGS on. ./run.sh --web builds and serves the web site.
set -e
cd "$(dirname "$0")"
# ./run.sh --web: builds the web site (build-web/site) and serves it on the loopback.
if [ "$1" = "--web" ]; then
  ./tools/install-deps.sh
  ./tools/build-web.sh build-web
  echo "TORV in the browser: http://127.0.0.1:8000/ (Ctrl+C stops the server)"
  exec /usr/bin/python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site
fi
./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
program="${1:-bench21}"
[ $# -gt 0 ] && shift
exec "./build/$program" "$@"
