#!/usr/bin/env bash
# Installs the Debian packages Tavelin needs to build, run and be tested.
# Works as root or through sudo; does nothing that is already done.
set -euo pipefail

packages=(
  build-essential cmake pkg-config gzip
  libsdl2-dev libx11-dev libpng-dev console-setup-linux
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils
  desktop-file-utils shared-mime-info man-db util-linux
  clang libclang-rt-14-dev
  libhpdf-dev poppler-utils libxml2-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

run() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
run apt-get update
run env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
