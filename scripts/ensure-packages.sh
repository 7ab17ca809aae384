#!/bin/sh
# Installs the Debian packages the build needs, when they are missing.
# As root it runs apt-get itself; otherwise it prints the one line to run.
set -e
needed="cmake ninja-build g++ make pkg-config libgtest-dev binutils-m68k-linux-gnu libpng-dev libsdl2-dev"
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
