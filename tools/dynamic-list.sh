#!/bin/sh
# dynamic-list.sh NM MODULE OUT: the symbols MODULE takes from elsewhere, as a linker
# dynamic list in OUT: a program linked with it exports those of them it defines and
# no others (build-time helper).
set -e
{
    echo "{"
    "$1" -D --undefined-only "$2" | awk '{ sub(/@.*/, "", $2); print "  " $2 ";" }' | sort -u
    echo "};"
} > "$3.tmp"
mv "$3.tmp" "$3"
