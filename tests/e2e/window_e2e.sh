#!/usr/bin/env bash
# End-to-end check of the window backend: the real program in a real window
# under Xvfb, driven with xdotool, must show exactly what the headless program
# shows for the same input, scaled up, and must end with status 0.
#
# Usage: tests/e2e/window_e2e.sh PATH/TO/tavelin
# It also reads the window's names as window managers do, in the C and the
# C.UTF-8 locale; closes the window as a window manager would; checks the
# smallest window size and full screen without a window manager; keeps the
# window answering while a printer takes no bytes; and on a second display of
# 1366 x 768, where no whole scale fills the height, checks that full screen
# fills it with the sharp picture, that clicks land on the intended screen
# pixel there, and that SIGTERM ends the program.
#
# Needs: Xvfb, xdotool, ImageMagick (import, convert, compare, identify),
# x11-utils (xwininfo, xprop), and x11_close_request and x11_window_names
# built beside the program.
set -euo pipefail

# ---- The input. Edit here when the program's screens change. --------------
# One step per entry:
#   "key XDOTOOL_NAME SCRIPT_NAME"  one key, named as xdotool and as the input
#                                   script name it (xdotool names are
#                                   case-sensitive: Return, Escape, Page_Down)
#   "click X Y"                     a left click on screen pixel (X, Y)
# Files, Open of the draft COLOURS: a click on the first name of the list
# (row 8, column 5 of the dialog's box) and Enter. Then open the Display menu
# with its hot key, move the highlight, ring the bell with a key the menu does
# not take, and click " In " (row 6 of the box at column 41): the panel then
# shows 200%.
OPEN_STEPS=(
    "key f 'f'"
    "key o 'o'"
    "click 539 133"
    "key Return Enter"
)
STEPS=(
    "${OPEN_STEPS[@]}"
    "key d 'd'"
    "key Down Down"
    "key z 'z'"
    "click 352 100"
)
# The window's names once COLOURS is open: _NET_WM_NAME in UTF-8 and WM_NAME,
# which carries Latin-1 only, in its plain form.
NAMES="_NET_WM_NAME UTF8_STRING Tavelin — COLOURS
WM_NAME STRING Tavelin - COLOURS"
# On the second display, in full screen: the Display menu, then a click on
# the first display column of screen column 440, just right of " In " (it
# does nothing), and one on the last display column of screen column 439,
# inside it (zoom in), both on screen row 100.
OUTSIDE_COLUMN=440
CLICK_ROW=100
#   "close"                         the window's close button (WM_DELETE_WINDOW)
# The steps after the screenshot: a close request inside the open menu waits;
# closing the menu brings the exit question up at once. They end with the
# question shown (the second screenshot).
QUESTION_STEPS=(
    "close"
    "key Escape Esc"
)
# "n" goes back to the bar; a close request asks again, and a second one
# while the question stands ends the program.
EXIT_STEPS=(
    "key n 'n'"
    "close"
    "close"
)
SCALE=2
DISPLAY_NUMBER=${TAVELIN_E2E_DISPLAY:-99}
FULL_DISPLAY_NUMBER=$((DISPLAY_NUMBER + 1))
FULL_DISPLAY_SIZE=1366x768
# Time the program gets for each step, so that keys arrive one per read as
# they do in the script instead of piling up in the keyboard buffer.
STEP_PAUSE=0.3
# ----------------------------------------------------------------------------

if [[ $# -ne 1 || ! -x $1 ]]; then
    echo "usage: $0 PATH/TO/tavelin" >&2
    exit 2
fi
TAVELIN=$(realpath "$1")
CLOSE_REQUEST="$(dirname "$TAVELIN")/x11_close_request"
WINDOW_NAMES="$(dirname "$TAVELIN")/x11_window_names"
for tool in "$CLOSE_REQUEST" "$WINDOW_NAMES"; do
    [[ -x $tool ]] || { echo "$0: $tool is not built" >&2; exit 2; }
done
DRAFT="$(dirname "$(realpath "$0")")/../../fuzz/seeds/colours.tvd"
export DISPLAY=":$DISPLAY_NUMBER"
# A sanitizer build must not fail on what the system libraries under SDL keep.
here=$(dirname "$(realpath "$0")")
# Some system libraries are unloaded again before the leak check runs (SDL
# closes Mesa's driver with the window), so what they keep is reported from an
# unknown module that no suppression can name. Those reports end the program
# with LEAK_STATUS, and only_unattributed_leaks lets them pass: our own code
# stays loaded, so a leak of ours always names its frames and still fails.
LEAK_STATUS=23
export LSAN_OPTIONS="suppressions=$here/window_lsan.supp:print_suppressions=0:exitcode=$LEAK_STATUS${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The work files live in the build tree beside the program, where they can be
# looked at after a failure.
work="$(dirname "$TAVELIN")/test-output/window-e2e"
rm -rf "$work"
mkdir -p "$work"
xvfb_pid=""
full_xvfb_pid=""
program_pid=""
passed=0

# True when OFFSET (hexadecimal) lies in the code of the ELF file FILE: in
# one of its executable segments.
in_code_of() {
    local file=$1 offset=$(($2)) type address flags
    while read -r type _ address _ _ size flags; do
        [[ $type == LOAD && $flags == *E* ]] || continue
        ((offset >= address && offset < address + size)) && return 0
    done < <(readelf -lW "$file" 2>/dev/null)
    return 1
}

# True when every leak in a sanitizer report was allocated from code no
# longer loaded: each frame after the allocator's own is "<unknown module>",
# an address the unwinder placed inside the sanitizer runtime itself because
# the library that held it is gone, or an address that is no code at all (the
# fast unwinder, lost in a library without frame pointers, can read one that
# falls in the program's own data). A frame in the code of our program or of
# a loaded library still names it, and fails the run.
only_unattributed_leaks() {
    grep -q "ERROR: LeakSanitizer" "$1" || return 1
    local frame module offset
    while read -r frame; do
        [[ $frame =~ \(\<unknown\ module\>\) || $frame =~ /lib(asan|ubsan)\.so[.0-9]*\+0x ]] && continue
        if [[ $frame =~ \(([^+\(\)]+)\+(0x[0-9a-f]+)\)$ ]]; then
            module=${BASH_REMATCH[1]}
            offset=${BASH_REMATCH[2]}
            in_code_of "$module" "$offset" || continue
        fi
        return 1
    done < <(grep -E '^ +#[1-9][0-9]* ' "$1")
    return 0
}

cleanup() {
    if [[ -n $program_pid ]] && kill -0 "$program_pid" 2>/dev/null; then kill "$program_pid" 2>/dev/null || true; fi
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    if [[ -n $full_xvfb_pid ]]; then kill "$full_xvfb_pid" 2>/dev/null || true; fi
    if [[ $passed -eq 1 ]]; then
        rm -rf "$work"
    else
        echo "window e2e: FAILED; files kept in $work" >&2
    fi
}
trap cleanup EXIT

fail() {
    echo "window e2e: $*" >&2
    exit 1
}

# Each run gets its own directory, its own link to the program and its own
# copy of the draft, so that none sees the settings file or the marker files
# another one writes.
for run in headless window full-headless full; do
    mkdir -p "$work/$run"
    ln -s "$TAVELIN" "$work/$run/tavelin"
    cp "$DRAFT" "$work/$run/COLOURS.tvd"
done

# ---- The headless run: the expected screen. --------------------------------
script_lines() {
    local step words
    for step in "$@"; do
        read -r -a words <<<"$step"
        case ${words[0]} in
            key) echo "key ${words[2]}" ;;
            # The window sees the pointer arrive before the button goes down.
            click) echo "move ${words[1]} ${words[2]}"; echo "click ${words[1]} ${words[2]}" ;;
            close) echo "close" ;;
            *) fail "unknown step: $step" ;;
        esac
    done
}
{
    # The screen the program shows when it first waits for input.
    echo "snap $work/start.png"
    script_lines "${STEPS[@]}"
    echo "snap $work/headless.png"
    script_lines "${QUESTION_STEPS[@]}"
    echo "snap $work/question.png"
    script_lines "${EXIT_STEPS[@]}"
} >"$work/input.txt"

# The run on the second display: the draft opened, then the clicks in full
# screen (the Display menu's first).
{
    script_lines "${OPEN_STEPS[@]}"
    echo "snap $work/opened.png"
    echo "key 'd'"
    script_lines "click $OUTSIDE_COLUMN $CLICK_ROW" "click $((OUTSIDE_COLUMN - 1)) $CLICK_ROW"
    echo "snap $work/clicked.png"
} >"$work/full-input.txt"

status=0
(cd "$work/headless" && ./tavelin --headless --script "$work/input.txt") >"$work/headless.out" 2>&1 || status=$?
[[ $status -eq 0 ]] || fail "the headless run ended with status $status: $(cat "$work/headless.out")"
[[ -f $work/headless.png ]] || fail "the headless run wrote no snapshot"
status=0
(cd "$work/full-headless" && ./tavelin --headless --script "$work/full-input.txt") >"$work/full-headless.out" 2>&1 ||
    status=$?
[[ $status -eq 3 && -f $work/clicked.png ]] ||
    fail "the second headless run ended with status $status: $(cat "$work/full-headless.out")"
png_type=$(identify -format '%[png:IHDR.color-type-orig] %[png:IHDR.bit-depth-orig]' "$work/headless.png")
[[ $png_type == "3 8" ]] || fail "the snapshot is not an 8-bit palette PNG (colour type and depth: $png_type)"

# ---- The display. -----------------------------------------------------------
for number in "$DISPLAY_NUMBER" "$FULL_DISPLAY_NUMBER"; do
    if [[ -e /tmp/.X$number-lock ]]; then
        fail "display :$number is in use; choose another with TAVELIN_E2E_DISPLAY (it and the next are used)"
    fi
done
Xvfb "$DISPLAY" -screen 0 1600x1200x24 -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
Xvfb ":$FULL_DISPLAY_NUMBER" -screen 0 "${FULL_DISPLAY_SIZE}x24" -noreset >"$work/full-xvfb.log" 2>&1 &
full_xvfb_pid=$!
for _ in $(seq 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    kill -0 "$full_xvfb_pid" 2>/dev/null || fail "the second Xvfb did not start: $(cat "$work/full-xvfb.log")"
    xdotool getdisplaygeometry >/dev/null 2>&1 && DISPLAY=":$FULL_DISPLAY_NUMBER" xdotool getdisplaygeometry \
        >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not answer"
DISPLAY=":$FULL_DISPLAY_NUMBER" xdotool getdisplaygeometry >/dev/null 2>&1 || fail "the second Xvfb did not answer"

# ---- The window run. --------------------------------------------------------
# In the C locale, where the window system's text functions take no UTF-8.
(cd "$work/window" && exec env LC_ALL=C LANG=C ./tavelin --scale "$SCALE") >"$work/window.out" 2>&1 &
program_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tavelin$' | head -n 1) || true
[[ -n $window ]] || fail "no window named Tavelin appeared: $(cat "$work/window.out")"
# Without a window manager only focusing works; activating needs one.
xdotool windowfocus --sync "$window"

width=$((640 * SCALE))
height=$((480 * SCALE))
scaled() { convert "$work/$1" -filter point -resize "$((SCALE * 100))%" -type TrueColor "PNG24:$work/$2"; }
# Waits until the window's names read as the open draft's; `1` says when.
names_match() {
    for _ in $(seq 50); do
        [[ $("$WINDOW_NAMES" "$window") == "$NAMES" ]] && return 0
        sleep 0.1
    done
    fail "after Files, Open ($1) the window's names read: $("$WINDOW_NAMES" "$window")"
}
# Fails when the program wrote anything to its output before a sanitizer's
# report: a bell without a sound device, above all, must stay silent.
output_quiet() {
    local said
    said=$(sed '/^==[0-9]*==\|^=\{20,\}$/,$d' "$1")
    [[ -z $said ]] || fail "the program wrote to standard error ($2): $said"
}
# Compares the window with an expected picture until they agree or time runs
# out; sets `difference` to the last count of differing pixels.
window_matches() {
    difference="not compared"
    for _ in $(seq "$2"); do
        import -window "$window" "PNG24:$work/window.png"
        size=$(identify -format '%wx%h' "$work/window.png")
        [[ $size == "${width}x${height}" ]] || fail "the window is $size, not ${width}x${height}"
        difference=$(compare -metric AE "$work/window.png" "$work/$1" "$work/difference.png" 2>&1) || true
        [[ $difference == 0 ]] && return 0
        sleep 0.25
    done
    return 1
}
# The window opens long before the program reads its first key (a sanitized
# build draws slowly), and the main loop drops keys typed ahead. The steps
# start once the window shows the screen of the first wait for input.
scaled start.png expected-start.png
window_matches expected-start.png 240 || fail "the window never showed the start screen ($difference pixels differ)"
sleep "$STEP_PAUSE"

send_steps() {
    local step words
    for step in "$@"; do
        read -r -a words <<<"$step"
        case ${words[0]} in
            key) xdotool key "${words[1]}" ;;
            click)
                xdotool mousemove --window "$window" --sync $((words[1] * SCALE)) $((words[2] * SCALE))
                xdotool click 1
                ;;
            close) "$CLOSE_REQUEST" "$window" ;;
        esac
        sleep "$STEP_PAUSE"
    done
}
send_steps "${STEPS[@]}"
names_match "C locale"

# ---- The comparison. --------------------------------------------------------
# The window shows the last step once the program has taken it; give it time.
scaled headless.png expected.png
window_matches expected.png 80 ||
    fail "the window differs from the headless snapshot in $difference pixels (see $work/difference.png)"

# Every colour in the window must be a 6-bit level shown as 8 bits, rounded.
declare -A shown_level=()
for level in $(seq 0 63); do shown_level[$(((level * 255 + 31) / 63))]=1; done
while read -r hex; do
    for channel in "${hex:0:2}" "${hex:2:2}" "${hex:4:2}"; do
        [[ -n ${shown_level[$((16#$channel))]:-} ]] || fail "the window shows colour #$hex, which is no 6-bit level"
    done
done < <(convert "$work/window.png" -unique-colors txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#')

# ---- The window's icon, drawn from the title logo like the installed ones. --
icon=$(xprop -id "$window" _NET_WM_ICON)
[[ $icon == *"Icon (48 x 48)"* ]] || fail "the window shows no 48 x 48 icon: ${icon:0:200}"

# ---- The smallest size. -----------------------------------------------------
# Without a window manager nothing keeps a client from shrinking the window;
# the program itself brings it back, and names its smallest size for a
# manager that would keep to it.
geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'; }
# Waits until the window's geometry is "$1" (x, y, width, height); false
# when it does not come.
geometry_becomes() {
    for _ in $(seq 40); do
        [[ $(geometry) == "$1" ]] && return 0
        sleep 0.1
    done
    return 1
}
xprop -id "$window" WM_NORMAL_HINTS | grep -q "minimum size: 640 by 480" ||
    fail "the window names no smallest size of 640 x 480: $(xprop -id "$window" WM_NORMAL_HINTS)"
# Shrinks the window below its smallest size and waits up to four seconds
# for the program to bring it back; false when it stays small (its size is
# then in w and h).
shrunk_window_comes_back() {
    xdotool windowsize "$window" 300 200
    for _ in $(seq 40); do
        read -r _ _ w h < <(geometry)
        [[ $w -ge 640 && $h -ge 480 ]] && return 0
        sleep 0.1
    done
    return 1
}
shrunk_window_comes_back || fail "the window stayed at ${w}x${h}, smaller than 640x480"
xdotool windowsize "$window" "$width" "$height"
window_matches expected.png 40 || fail "the window differs after resizing back ($difference pixels)"

# ---- Full screen without a window manager. ---------------------------------
# The whole display, the picture letterboxed in its middle at the largest
# whole scale, and afterwards the window exactly where and as it was.
before=$(geometry)
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
fit=$((screen_width / 640 < screen_height / 480 ? screen_width / 640 : screen_height / 480))
xdotool key F11
geometry_becomes "0 0 $screen_width $screen_height" || fail "full screen gave $(geometry)"
convert "$work/headless.png" -filter point -resize "$((fit * 100))%" -background black -gravity center \
    -extent "${screen_width}x${screen_height}" -type TrueColor "PNG24:$work/expected-full.png"
full_matches=0
for _ in $(seq 40); do
    import -window root "PNG24:$work/full.png"
    difference=$(compare -metric AE "$work/full.png" "$work/expected-full.png" "$work/difference.png" 2>&1) || true
    [[ $difference == 0 ]] && { full_matches=1; break; }
    sleep 0.25
done
[[ $full_matches == 1 ]] || fail "the full screen differs from the letterboxed picture in $difference pixels"
xdotool key alt+Return
geometry_becomes "$before" || fail "after full screen the window is at $(geometry), not $before"
window_matches expected.png 40 || fail "the window differs after full screen ($difference pixels)"

# Waits for the program to end and checks its status and the settings file
# it writes on the way out.
ended_in_order() {
    local pid=$1 output=$2 folder=$3 status=0
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end ($4)"
    wait "$pid" || status=$?
    if [[ $status -eq $LEAK_STATUS ]] && only_unattributed_leaks "$output"; then
        echo "window e2e: leaks reported only from unloaded system libraries: $(grep SUMMARY "$output")"
        status=0
    fi
    [[ $status -eq 0 ]] || fail "the run ended with status $status after $4: $(cat "$output")"
    [[ $(stat -c %s "$folder/tavelin.ini" 2>/dev/null) == 20 ]] || fail "no settings file written after $4"
}

# ---- Closing the window. ----------------------------------------------------
send_steps "${QUESTION_STEPS[@]}"
scaled question.png expected-question.png
window_matches expected-question.png 80 ||
    fail "the window shows no exit question after a close request ($difference pixels differ)"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended at the first close request"
send_steps "${EXIT_STEPS[@]}"
ended_in_order "$program_pid" "$work/window.out" "$work/window" "two close requests"
program_pid=""
output_quiet "$work/window.out" "the window run"

# ---- Full screen on a display no whole scale fills, and a signal. ----------
# A 2x window does not fit this display, so the window opens at 1x. In full
# screen the picture has the display's whole height (768 rows for 480) and
# is the sharp one: the screen enlarged twice with nearest-neighbour, then
# reduced with linear filtering, as ImageMagick makes it too. Clicks there
# land on the screen pixel under their middle, shown by the headless run of
# the same clicks once the window is back.
export DISPLAY=":$FULL_DISPLAY_NUMBER"
SCALE=1
width=640
height=480
(cd "$work/full" && exec env -u LC_ALL LANG=C.UTF-8 ./tavelin) >"$work/full.out" 2>&1 &
program_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Tavelin$' | head -n 1) || true
[[ -n $window ]] || fail "the run on the second display showed no window: $(cat "$work/full.out")"
xdotool windowfocus --sync "$window"
scaled start.png expected-start-1x.png
window_matches expected-start-1x.png 240 || fail "the run on the second display never showed the start screen"
sleep "$STEP_PAUSE"
send_steps "${OPEN_STEPS[@]}"
names_match "C.UTF-8 locale"

read -r screen_width screen_height < <(xdotool getdisplaygeometry)
# The largest 4:3 size on the display, in its middle.
fit_height=$((screen_width * 3 / 4 < screen_height ? screen_width * 3 / 4 : screen_height))
fit_width=$((fit_height * 4 / 3))
left=$(((screen_width - fit_width) / 2))
top=$(((screen_height - fit_height) / 2))
[[ $fit_height -ge 740 ]] || fail "the test display is too small: $FULL_DISPLAY_SIZE"
xdotool key F11
geometry_becomes "0 0 $screen_width $screen_height" || fail "full screen on the second display gave $(geometry)"
convert "$work/opened.png" -filter point -resize 200% -interpolate Bilinear -distort Resize "${fit_width}x${fit_height}" \
    -background black -gravity center -extent "${screen_width}x${screen_height}" -type TrueColor \
    "PNG24:$work/expected-sharp.png"
full_matches=0
for _ in $(seq 40); do
    import -window root "PNG24:$work/full.png"
    # Linear filtering may round a level differently here and there.
    difference=$(compare -fuzz 5% -metric AE "$work/full.png" "$work/expected-sharp.png" "$work/difference.png" 2>&1) ||
        true
    [[ $difference == 0 ]] && { full_matches=1; break; }
    sleep 0.25
done
[[ $full_matches == 1 ]] ||
    fail "full screen on $FULL_DISPLAY_SIZE differs from the sharp ${fit_width}x${fit_height} picture in $difference pixels"

# The first display pixel whose middle lies in screen pixel $1, along an
# axis of $3 screen pixels shown across $2 display pixels.
first_display_pixel() { echo $(((2 * $1 * $2 - $3 + 2 * $3 - 1) / (2 * $3))); }
click_row=$((top + $(first_display_pixel "$CLICK_ROW" "$fit_height" 480)))
outside=$((left + $(first_display_pixel "$OUTSIDE_COLUMN" "$fit_width" 640)))
xdotool key d
sleep "$STEP_PAUSE"
# The first display column of the column outside the item, then the one
# before it: the last of the item's last column.
for click_column in "$outside" $((outside - 1)); do
    xdotool mousemove --window "$window" --sync "$click_column" "$click_row"
    xdotool click 1
    sleep "$STEP_PAUSE"
done
xdotool key F11
scaled clicked.png expected-clicked.png
window_matches expected-clicked.png 80 ||
    fail "after the clicks in full screen the window differs from the headless run in $difference pixels"

kill -TERM "$program_pid"
ended_in_order "$program_pid" "$work/full.out" "$work/full" "SIGTERM"
program_pid=""
output_quiet "$work/full.out" "the run on the second display"

# ---- A printer that takes no bytes. ----------------------------------------
# A FIFO held open by a reader that never reads stands for a printer out of
# paper. While Print waits on it the window keeps answering (shrunk, it comes
# back at once); once the printer's time is up (TAVELIN_PRINTER_TIMEOUT) the
# printer-error notice shows in the message colour, the Files menu comes
# back as after any printer error, and a termination signal ends the program
# in order.
mkdir -p "$work/stall"
ln -s "$TAVELIN" "$work/stall/tavelin"
printf '%s\n' '[WIF]' 'Version=1.1' '[WEAVING]' 'Shafts=4' 'Treadles=4' '[WARP]' 'Threads=8' '[WEFT]' 'Threads=8' \
    '[THREADING]' 1=1 2=2 3=3 4=4 5=1 6=2 7=3 8=4 '[TIEUP]' 1=1 2=2 3=3 4=4 \
    '[TREADLING]' 1=1 2=2 3=3 4=4 5=1 6=2 7=3 8=4 >"$work/stall/straight.wif"
(cd "$work/stall" && ./tavelin --convert straight.wif straight.tvd) || fail "the draft for the printer run was not made"
# HP compatible with every printout: far more than a FIFO holds.
printf 'TV0.994\0\0\0\1\1\1\1\0\0\106\0\0\0' >"$work/stall/tavelin.ini"
# The expected screens, headless: the draft, the open Files menu, and the
# Files menu after a printer error (/dev/full fails the first write).
printf '%s\n' "snap $work/stall-start.png" "key 'f'" "snap $work/stall-files.png" "key 'p'" \
    "snap $work/stall-after.png" >"$work/stall-input.txt"
status=0
(cd "$work/stall" && ./tavelin --headless --printer /dev/full --script "$work/stall-input.txt" straight.tvd) \
    >"$work/stall-headless.out" 2>&1 || status=$?
[[ $status -eq 3 && -f $work/stall-after.png ]] || fail "the headless printer run failed: $(cat "$work/stall-headless.out")"
message_colour=$(identify -verbose "$work/stall-files.png" | awk '$1 == "5:" { print $3 }')
[[ -n $message_colour ]] || fail "the message colour is not in the snapshot's palette"
scaled stall-after.png expected-stall-after.png
convert "$work/expected-stall-after.png" -unique-colors txt:- | grep -qi "$message_colour" &&
    fail "the Files menu itself shows the message colour $message_colour"

mkfifo "$work/stall/printer"
exec 3<>"$work/stall/printer"
(cd "$work/stall" && TAVELIN_PRINTER_TIMEOUT=8 exec ./tavelin --scale "$SCALE" --printer printer straight.tvd) \
    >"$work/stall.out" 2>&1 &
program_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Tavelin' | head -n 1) || true
[[ -n $window ]] || fail "the printer run showed no window: $(cat "$work/stall.out")"
xdotool windowfocus --sync "$window"
scaled stall-start.png expected-stall-start.png
window_matches expected-stall-start.png 240 || fail "the printer run never showed its draft ($difference pixels differ)"
sleep "$STEP_PAUSE"
send_steps "key f 'f'"
scaled stall-files.png expected-stall-files.png
window_matches expected-stall-files.png 80 || fail "the printer run shows no Files menu ($difference pixels differ)"
send_steps "key p 'p'"
# The printout fills the FIFO and waits; the window still keeps its size.
shrunk_window_comes_back || fail "while the printer took no bytes the window stayed at ${w}x${h}"
xdotool windowsize "$window" "$width" "$height"
notice_shown=0
for _ in $(seq 80); do
    import -window "$window" "PNG24:$work/window.png"
    if convert "$work/window.png" -unique-colors txt:- | grep -qi "$message_colour"; then
        notice_shown=1
        break
    fi
    sleep 0.25
done
[[ $notice_shown == 1 ]] || fail "no printer-error notice appeared after the printer's time"
window_matches expected-stall-after.png 80 ||
    fail "after the printer error the window differs from the Files menu in $difference pixels"
kill -TERM "$program_pid"
ended_in_order "$program_pid" "$work/stall.out" "$work/stall" "SIGTERM after a printer error"
program_pid=""
exec 3<&-

passed=1
echo "window e2e: passed"
