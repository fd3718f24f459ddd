#!/usr/bin/env bash
# End-to-end check of the web build in real headless Chromium (see
# web_e2e.mjs): builds the page with tools/build-web.sh, installs Chromium
# (Debian's package) and puppeteer-core (npm) where they are missing, and
# compares the page with the headless program PATH/TO/tavelin.
#
# Usage: tests/web/web_e2e.sh PATH/TO/tavelin
# Where no browser can be installed the check is skipped with a line saying so.
set -euo pipefail

if [[ $# -ne 1 || ! -x $1 ]]; then
    echo "usage: $0 PATH/TO/tavelin" >&2
    exit 2
fi
TAVELIN=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
root=$(realpath "$here/../..")

run() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
chromium=$(command -v chromium || true)
if [[ -z $chromium ]]; then
    if ! { run apt-get update && run env DEBIAN_FRONTEND=noninteractive apt-get install -y chromium; } >/dev/null 2>&1 \
        || ! chromium=$(command -v chromium); then
        echo "web end to end: SKIPPED: no Chromium can be installed on this machine"
        exit 0
    fi
fi
if ! command -v npm >/dev/null; then
    run env DEBIAN_FRONTEND=noninteractive apt-get install -y npm >/dev/null
fi

bash "$root/tools/build-web.sh"
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)

# The work files live in the build tree beside the program, where they can be
# looked at after a failure.
work="$(dirname "$TAVELIN")/test-output/web-e2e"
node "$here/web_e2e.mjs" "$TAVELIN" "$root/build-web" "$chromium" "$work"
