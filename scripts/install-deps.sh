#!/bin/sh
# Installs every Debian package that the build, the tests, the benchmarks and the end-to-end run
# need. Idempotent: packages already present are left alone. Run as root (or with sudo at hand).
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libplist-dev libcurl4-openssl-dev libssl-dev ca-certificates libbsd-dev
  libcairo2-dev libpango1.0-dev libgdk-pixbuf-2.0-dev libpng-dev libsdl2-dev
  fonts-dejavu-core
  xvfb xauth xdotool python3
"

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

if [ -z "$missing" ]; then
  echo "install-deps: every package is already installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "install-deps: installing:$missing"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
