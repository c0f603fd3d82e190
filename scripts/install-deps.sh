#!/usr/bin/env bash
# Installs from Debian what building and testing the package needs, and only what is missing.
# Runs as root, or through sudo.
set -euo pipefail

packages=(
  build-essential g++ clang clang-format cmake ninja-build pkg-config git
  qt6-base-dev libgl-dev
  libmspack-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mscompress poppler-utils imagemagick socat libimage-exiftool-perl
  binutils-mingw-w64-x86-64 icoutils python3 python3-pymodbus python3-serial-asyncio mbpoll
  fonts-dejavu-core fonts-liberation
)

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
