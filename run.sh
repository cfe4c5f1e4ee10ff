#!/bin/sh
# ./run.sh [PROGRAM] [ARGS]: builds the ten programs (only what changed, silently
# unless the build fails) and starts PROGRAM (default bench21) in a window, passing
# ARGS on. ./run.sh --help lists the programs; ./run.sh --web builds and serves the
# web site.
set -e
cd "$(dirname "$0")"
# ./run.sh --web: builds the web site (build-web/site) and serves it on the loopback.
if [ "$1" = "--web" ]; then
  ./tools/install-deps.sh
  ./tools/build-web.sh build-web
  echo "TORV in the browser: http://127.0.0.1:8000/ (Ctrl+C stops the server)"
  exec /usr/bin/python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site
fi
programs="bench41 bench31 bench21 bench22 view23 view22 view42 view43 view33 view32"

list_programs() {
  cat <<'LIST'
bench41  workbench: 4 states, radius 1 (rule marks, rule stack, grid line editor)
bench31  workbench: 3 states, radius 1 (rule marks, rule stack, grid line editor)
bench21  workbench: 2 states, radius 1 (Wolfram rule numbers, cursor line editor)
bench22  workbench: 2 states, radius 2 (Wolfram rule numbers, cursor line editor)
view23   compact: 2 states, radius 3, complete rule as hexadecimal digits
view22   compact: 2 states, radius 2, complete rule as binary digits
view42   compact: 4 states, radius 2, totalistic rules
view43   compact: 4 states, radius 3, totalistic rules
view33   compact: 3 states, radius 3, totalistic rules
view32   compact: 3 states, radius 2, totalistic rules
LIST
}

program="${1:-bench21}"
case "$program" in
  -h|--help)
    echo "usage: ./run.sh [PROGRAM] [OPTIONS]   (PROGRAM --help lists the options)"
    echo
    list_programs
    exit 0 ;;
esac
case " $programs " in
  *" $program "*) ;;
  *)
    echo "run.sh: unknown program '$program'; the programs are:" >&2
    list_programs >&2
    exit 2 ;;
esac
[ $# -gt 0 ] && shift

./tools/install-deps.sh
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! { [ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release; } >"$log" 2>&1 ||
   ! cmake --build build -j"$(nproc)" --target programs >>"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: the build failed" >&2
  exit 1
fi
rm -f "$log"
trap - EXIT
exec "./build/$program" "$@"
