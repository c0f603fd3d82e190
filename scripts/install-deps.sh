#!/usr/bin/env bash
# Installs from Debian what the package needs, and only what is missing. Runs as root, or through
# sudo.
#   install-deps.sh run   what building and running the programs needs (scripts/run.sh)
#   install-deps.sh       that and the peers the tests compare against (scripts/test.sh)
set -euo pipefail

run_packages=(
  build-essential g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  libmspack-dev libsodium-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev
  fonts-dejavu-core fonts-liberation fonts-wine
)
test_packages=(
  clang clang-format git libbenchmark-dev
  mscompress poppler-utils imagemagick socat libimage-exiftool-perl
  binutils-mingw-w64-x86-64 icoutils python3 python3-pymodbus python3-serial-asyncio mbpoll
  tshark dpkg-dev desktop-file-utils man-db
)

packages=("${run_packages[@]}")
if [ "${1:-all}" != run ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
