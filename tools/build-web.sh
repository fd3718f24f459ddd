#!/usr/bin/env bash
# Builds Tavelin for the browser with Debian's Emscripten: build-web/index.html,
# tavelin.js and tavelin.wasm, to be served by any static web server
# (python3 -m http.server -d build-web). Installs what it needs with apt-get.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten cmake make console-setup-linux g++)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  run() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
  run apt-get update
  run env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Emscripten's tools are Node.js programs that load Debian's node modules; a
# Node.js from elsewhere looks for them only where NODE_PATH says.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DTAVELIN_TESTS=OFF -DTAVELIN_BENCH=OFF -DTAVELIN_WINDOW=OFF
cmake --build build-web -j2 --target tavelin
ls -l build-web/index.html build-web/tavelin.js build-web/tavelin.wasm
