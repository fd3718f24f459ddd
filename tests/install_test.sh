#!/usr/bin/env bash
# The install into a scratch prefix: exactly the program, its desktop entry,
# its draft file type, three icon sizes and the manual page; the desktop entry
# validates, the manual page renders, the icons are square PNGs of their
# sizes, and the installed program runs.
#
# Usage: tests/install_test.sh BUILD_DIRECTORY
set -euo pipefail

build=$(realpath "$1")
prefix="$build/test-output/install"
rm -rf "$prefix"
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "install test: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

expected="bin/tavelin
share/applications/tavelin.desktop
share/icons/hicolor/128x128/apps/tavelin.png
share/icons/hicolor/256x256/apps/tavelin.png
share/icons/hicolor/48x48/apps/tavelin.png
share/man/man1/tavelin.1
share/mime/packages/tavelin.xml"
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[[ $installed == "$expected" ]] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$installed") || true)"

entry="$prefix/share/applications/tavelin.desktop"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
grep -qx 'Categories=Graphics;' "$entry" || fail "the desktop entry is not in Graphics"
grep -qx 'MimeType=application/x-tavelin-draft;application/x-wif;' "$entry" ||
    fail "the desktop entry opens no drafts or no WIF files"
# A file manager hands the file to --open, which works in the file's folder.
grep -qx 'Exec=tavelin --open %f' "$entry" || fail "the desktop entry does not start tavelin --open %f"
# The shared MIME database builds its tables from the package: the types,
# their globs and the WIF file's [WIF] magic must all reach them.
mime="$prefix/database/mime"
mkdir -p "$prefix/database"
cp -r "$prefix/share/mime" "$mime"
XDG_DATA_DIRS="$prefix/database" update-mime-database "$mime" 2>"$prefix/mime-warnings.txt" ||
    fail "update-mime-database refuses the package: $(cat "$prefix/mime-warnings.txt")"
[[ ! -s $prefix/mime-warnings.txt ]] || fail "the MIME package has faults: $(cat "$prefix/mime-warnings.txt")"
grep -qx '50:application/x-tavelin-draft:\*.tvd' "$mime/globs2" || fail "no .tvd glob for application/x-tavelin-draft"
grep -qx '50:application/x-wif:\*.wif' "$mime/globs2" || fail "no .wif glob for application/x-wif"
grep -qx 'application/x-wif text/plain' "$mime/subclasses" || fail "a WIF file is not also plain text"
grep -aq '\[WIF\]' "$mime/magic" || fail "no [WIF] magic"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
for size in 48 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tavelin.png"
    [[ $(head -c 8 "$icon" | od -An -tx1 | tr -d ' ') == 89504e470d0a1a0a ]] || fail "$icon is no PNG"
    [[ $(png_size "$icon") == "${size}x${size}" ]] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
done

page=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/tavelin.1" 2>"$prefix/man-warnings.txt") ||
    fail "the manual page does not render"
[[ ! -s $prefix/man-warnings.txt ]] || fail "the manual page renders with warnings: $(cat "$prefix/man-warnings.txt")"
for section in SYNOPSIS OPTIONS "INPUT SCRIPTS" "PRINTER TARGETS" "EXIT STATUS" FILES; do
    grep -q "^$section" <<<"$page" || fail "the manual page has no $section section"
done
grep -q 'XDG_CONFIG_HOME/tavelin/tavelin.ini' <<<"$page" || fail "the manual page does not say where the settings are"

version=$("$prefix/bin/tavelin" --version)
[[ $version == "tavelin "* ]] || fail "the installed program answers --version with: $version"
echo "install test: passed"
