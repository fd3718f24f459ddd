#!/usr/bin/env bash
# Builds Tavelin for the browser with Debian's Emscripten: build-web/index.html,
# tavelin.js and tavelin.wasm, the web app manifest with its icons, the
# service worker sw.js and the zip maker fflate.js, to be served by any static
# web server (python3 -m http.server -d build-web). Installs what it needs
# with apt-get.
# The page's printouts are PDF documents: libharu is built for the browser
# from Debian's source package, once, and kept in build-web/libharu.
# The zip maker comes from the npm registry as src/platform/web's
# package-lock.json pins it.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten cmake make console-setup-linux g++ xz-utils debian-archive-keyring)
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

if ! command -v npm >/dev/null; then
  run() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
  run env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends npm
fi

# Emscripten's tools are Node.js programs that load Debian's node modules; a
# Node.js from elsewhere looks for them only where NODE_PATH says.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# libharu, static, without zlib and libpng (Emscripten's cache has neither):
# its documents then keep their text and fonts uncompressed. Its source comes
# from Debian's mirror through apt with lists of its own, leaving the
# machine's apt configuration as it is. Only the upstream tarball is taken, checked against
# the hash in Debian's source index; nothing in it needs Debian's packaging.
haru=build-web/libharu
if [[ ! -f $haru/install/lib/libhpdfs.a || ! -f $haru/install/include/hpdf.h ]]; then
  rm -rf "$haru"
  mkdir -p "$haru/apt/lists/partial" "$haru/apt/parts" "$haru/source"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    > "$haru/apt/sources.list"
  apt_options=(-o "Dir::Etc::SourceList=$PWD/$haru/apt/sources.list" -o "Dir::Etc::SourceParts=$PWD/$haru/apt/parts"
               -o "Dir::State::Lists=$PWD/$haru/apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
  apt-get -qq "${apt_options[@]}" update
  # A line of --print-uris: 'URI' NAME SIZE SHA256:HASH
  read -r uri name _ hash < <(apt-get -qq "${apt_options[@]}" --print-uris source libharu | grep "\.orig\.tar\.") \
    || { echo "build-web: Debian's mirror offers no libharu source" >&2; exit 1; }
  /usr/lib/apt/apt-helper -qq download-file "${uri//\'/}" "$haru/source/$name" "$hash"
  tar -xf "$haru/source/$name" -C "$haru/source" --strip-components=1
  # Its build talks at length; what it said is kept and shown when it fails.
  {
    emcmake cmake -S "$haru/source" -B "$haru/build" -DCMAKE_BUILD_TYPE=Release \
      -DLIBHPDF_SHARED=OFF -DLIBHPDF_STATIC=ON -DLIBHPDF_EXAMPLES=OFF \
      -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DMATH_LIB=m -Wno-deprecated \
      -DCMAKE_INSTALL_PREFIX="$PWD/$haru/install" &&
    cmake --build "$haru/build" -j2 &&
    cmake --install "$haru/build"
  } > "$haru/build.log" 2>&1 || { tail -n 40 "$haru/build.log" >&2; echo "build-web: libharu did not build" >&2; exit 1; }
fi

# fflate, the page's zip maker, installed from the lockfile in a folder of
# its own and copied beside the page with its licence.
web=src/platform/web
npm_folder=build-web/npm
if [[ ! -f build-web/fflate.js ]] || ! cmp -s "$web/package-lock.json" "$npm_folder/package-lock.json"; then
  mkdir -p "$npm_folder"
  cp "$web/package.json" "$web/package-lock.json" "$npm_folder/"
  (cd "$npm_folder" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$npm_folder/node_modules/fflate/umd/index.js" build-web/fflate.js
  cp "$npm_folder/node_modules/fflate/LICENSE" build-web/fflate-LICENSE.txt
fi

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DTAVELIN_TESTS=OFF -DTAVELIN_BENCH=OFF -DTAVELIN_WINDOW=OFF \
  -DTAVELIN_PDF=ON -DHPDF_LIBRARY="$PWD/$haru/install/lib/libhpdfs.a" -DHPDF_INCLUDE_DIR="$PWD/$haru/install/include"
cmake --build build-web -j2 --target tavelin

# The service worker keeps every file the page loads; its cache is named
# after their contents, so each build that changes any of them is a new one.
cached=(index.html tavelin.js tavelin.wasm fflate.js manifest.webmanifest icons/tavelin-48.png icons/tavelin-192.png
        icons/tavelin-512.png)
version=$(cd build-web && cat "${cached[@]}" | sha256sum | cut -c1-16)
list=$(printf '"%s", ' ./ "${cached[@]}")
sed -e "s|@CACHE_VERSION@|$version|" -e "s|@CACHED_FILES@|[${list%, }]|" "$web/sw.js" > build-web/sw.js
ls -l build-web/index.html build-web/tavelin.js build-web/tavelin.wasm build-web/sw.js
