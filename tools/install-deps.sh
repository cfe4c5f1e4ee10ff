#!/bin/sh
# Installs the Debian packages that building, running and testing need, and only
# those that are missing: nothing at all when everything is there.
set -e
packages="g++ cmake make pkg-config libsdl2-dev console-setup-linux
libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libgif-dev xvfb xauth xdotool x11-apps libx11-dev
man-db groff-base dpkg-dev lintian emscripten node-acorn chromium chromium-driver python3-selenium
pybind11-dev python3-dev python3-numpy python3-pytest clang-format"
missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
