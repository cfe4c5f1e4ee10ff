#!/bin/sh
# bench/idle.sh [BUILD_DIR]: how much CPU each program uses while it waits.
#
# Starts every program of BUILD_DIR (default build/) in a window under a private
# Xvfb server and leaves it a few seconds (IDLE_SECONDS, default 3) at the start
# screen, at the command loop and inside each menu (t and d of the workbench
# programs), reading the CPU time it used from /proc/PID/stat. It also measures a
# paced evolution screen, which is not idle and has no limit. Prints one line per
# program, in per cent of one core; exits 1 when a waiting figure reaches 2 %.
# Needs Xvfb and xdotool (tools/install-deps.sh installs them).
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"
seconds="${IDLE_SECONDS:-3}"
limit=2
tick=$(getconf CLK_TCK)
work=$(mktemp -d)
server=""
program_pid=""

cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

for p in bench41 bench31 bench21 bench22 view23 view22 view42 view43 view33 view32; do
    [ -x "$build/$p" ] || { echo "idle.sh: $build/$p is missing; build first" >&2; exit 1; }
done

# A server on a free display: Xvfb writes the display number it took.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
read -r number <"$work/display"
DISPLAY=":$number"
export DISPLAY

ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
now() { date +%s.%N; }

# The CPU share of the program over the next $1 seconds, in per cent of one core.
measure() {
    t0=$(ticks "$program_pid")
    s0=$(now)
    sleep "$1"
    t1=$(ticks "$program_pid")
    s1=$(now)
    awk -v t="$((t1 - t0))" -v hz="$tick" -v a="$s0" -v b="$s1" 'BEGIN { printf "%.2f", 100 * t / hz / (b - a) }'
}

keys() { xdotool windowfocus --sync "$window" type --delay 20 -- "$1"; }
enter() { xdotool windowfocus --sync "$window" key Return; }

over=0
# Notes the figure $1 and whether it breaks the limit.
idle() {
    if awk -v v="$1" -v l="$limit" 'BEGIN { exit !(v >= l) }'; then
        over=1
        printf ' %6s!' "$1"
    else
        printf ' %7s' "$1"
    fi
}

printf '%-8s %7s %7s %7s %7s %9s   (%% of one core; ! at or above %s %%)\n' \
    program start loop t-menu d-menu evolution "$limit"
for p in bench41 bench31 bench21 bench22 view23 view22 view42 view43 view33 view32; do
    "$build/$p" --scale 1 >/dev/null 2>&1 &
    program_pid=$!
    window=""
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || { echo "idle.sh: $p showed no window" >&2; exit 1; }
    sleep 1
    printf '%-8s' "$p"
    idle "$(measure "$seconds")"
    # Stored rule 5 on a unit line: the same screens whenever the start screen ends.
    keys ' #5'
    enter
    keys u
    sleep 1
    idle "$(measure "$seconds")"
    case $p in
    bench*)
        for menu in t d; do
            keys "$menu"
            sleep 1
            idle "$(measure "$seconds")"
            enter
            sleep 0.5
        done
        ;;
    *) printf ' %7s %7s' - - ;;
    esac
    # A paced screen lasts two seconds: measured from its start to near its end;
    # n at its prompt ends the program.
    keys g
    printf ' %9s\n' "$(measure 1.5)"
    sleep 1
    keys n
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.5
    done
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
done
exit "$over"
