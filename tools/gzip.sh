#!/bin/sh
# gzip.sh IN OUT.gz: compresses IN into OUT.gz at the best level and without the
# name and time stamp of IN, so the same input always gives the same bytes
# (build-time helper).
set -e
gzip -9nc "$1" > "$2.tmp"
mv "$2.tmp" "$2"
