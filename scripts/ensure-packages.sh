#!/bin/sh
# Installs the Debian packages that are missing: those the build needs
# (what ./play uses), with --web those of the web version (./play --web):
# Emscripten, Chromium, and Python for its local server and its test; and
# with --tests also those the tests need (what ./run-tests uses): clang and
# its runtime libraries for the fuzz targets, dpkg-dev for the Debian
# package's test, Xvfb for the window's test on an X server of its own, and
# the web version's.
# The sanitizers' runtimes for the GCC build come with g++.
# As root it runs apt-get itself; otherwise it prints the one line to run.
set -e
build="cmake ninja-build g++ make pkg-config libgtest-dev binutils-m68k-linux-gnu libpng-dev zlib1g-dev libsdl2-dev libedit-dev nlohmann-json3-dev"
web="emscripten chromium python3"
tests="clang libclang-rt-14-dev dpkg-dev xvfb $web"
needed="$build"
if [ "$1" = "--tests" ]; then
  needed="$build $tests"
elif [ "$1" = "--web" ]; then
  needed="$build $web"
fi
missing=""
for package in $needed; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq $missing >/dev/null
else
  echo "These Debian packages are missing. Install them with:"
  echo "  sudo apt-get install -y$missing"
  exit 1
fi
