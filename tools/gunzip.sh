#!/bin/sh
# gunzip.sh IN.gz OUT: decompresses IN into OUT (build-time helper).
set -e
gzip -dc "$1" > "$2.tmp"
mv "$2.tmp" "$2"
