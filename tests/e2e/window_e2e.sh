#!/usr/bin/env bash
# End-to-end check of the window backend: the real program in a real window
# under Xvfb, driven with xdotool, must show exactly what the headless program
# shows for the same input, scaled up, and must end with status 0.
#
# Usage: tests/e2e/window_e2e.sh PATH/TO/tavelin
# It also closes the window as a window manager would, ends a second run with
# SIGTERM, checks the smallest window size and full screen without a window
# manager, and keeps the window answering while a printer takes no bytes.
#
# Needs: Xvfb, xdotool, ImageMagick (import, convert, compare, identify),
# x11-utils (xwininfo, xprop), and x11_close_request built beside the program.
set -euo pipefail

# ---- The input. Edit here when the program's screens change. --------------
# One step per entry:
#   "key XDOTOOL_NAME SCRIPT_NAME"  one key, named as xdotool and as the input
#                                   script name it (xdotool names are
#                                   case-sensitive: Return, Escape, Page_Down)
#   "click X Y"                     a left click on screen pixel (X, Y)
# Open the Display menu with its hot key, move the highlight, and click " In "
# (row 6 of the box at column 41): the panel then shows 200%.
STEPS=(
    "key d 'd'"
    "key Down Down"
    "click 352 100"
)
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
[[ -x $CLOSE_REQUEST ]] || { echo "$0: $CLOSE_REQUEST is not built" >&2; exit 2; }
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
program_pid=""
passed=0

# True when every leak in a sanitizer report was allocated from code no
# longer loaded: each frame after the allocator's own is "<unknown module>",
# or an address the unwinder placed inside the sanitizer runtime itself
# because the library that held it is gone. A frame of our program or of a
# loaded library still names it, and fails the run.
only_unattributed_leaks() {
    grep -q "ERROR: LeakSanitizer" "$1" || return 1
    ! grep -E '^ +#[1-9][0-9]* ' "$1" | grep -Ev '\(<unknown module>\)|/lib(asan|ubsan)\.so[.0-9]*\+0x' | grep -q .
}

cleanup() {
    if [[ -n $program_pid ]] && kill -0 "$program_pid" 2>/dev/null; then kill "$program_pid" 2>/dev/null || true; fi
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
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

# Each run gets its own directory and its own link to the program, so that
# neither sees the settings file or the marker files the other one writes.
mkdir -p "$work/headless" "$work/window" "$work/signal"
ln -s "$TAVELIN" "$work/headless/tavelin"
ln -s "$TAVELIN" "$work/window/tavelin"
ln -s "$TAVELIN" "$work/signal/tavelin"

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

status=0
(cd "$work/headless" && ./tavelin --headless --script "$work/input.txt") >"$work/headless.out" 2>&1 || status=$?
[[ $status -eq 0 ]] || fail "the headless run ended with status $status: $(cat "$work/headless.out")"
[[ -f $work/headless.png ]] || fail "the headless run wrote no snapshot"
png_type=$(identify -format '%[png:IHDR.color-type-orig] %[png:IHDR.bit-depth-orig]' "$work/headless.png")
[[ $png_type == "3 8" ]] || fail "the snapshot is not an 8-bit palette PNG (colour type and depth: $png_type)"

# ---- The display. -----------------------------------------------------------
if [[ -e /tmp/.X$DISPLAY_NUMBER-lock ]]; then
    fail "display $DISPLAY is in use; choose another with TAVELIN_E2E_DISPLAY"
fi
Xvfb "$DISPLAY" -screen 0 1600x1200x24 -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not answer"

# ---- The window run. --------------------------------------------------------
(cd "$work/window" && exec ./tavelin --scale "$SCALE") >"$work/window.out" 2>&1 &
program_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tavelin$' | head -n 1) || true
[[ -n $window ]] || fail "no window named Tavelin appeared: $(cat "$work/window.out")"
# Without a window manager only focusing works; activating needs one.
xdotool windowfocus --sync "$window"

width=$((640 * SCALE))
height=$((480 * SCALE))
scaled() { convert "$work/$1" -filter point -resize "$((SCALE * 100))%" -type TrueColor "PNG24:$work/$2"; }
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

# ---- Idle processor use (informational). ------------------------------------
cpu_ticks() { sed 's/.*) //' "/proc/$program_pid/stat" | awk '{ print $12 + $13 }'; }
before=$(cpu_ticks)
sleep 5
after=$(cpu_ticks)
ticks_per_second=$(getconf CLK_TCK)
echo "window e2e: idle processor time over 5 s: $(((after - before) * 1000 / ticks_per_second)) ms"

# ---- The window's icon, drawn from the title logo like the installed ones. --
icon=$(xprop -id "$window" _NET_WM_ICON)
[[ $icon == *"Icon (48 x 48)"* ]] || fail "the window shows no 48 x 48 icon: ${icon:0:200}"

# ---- The smallest size. -----------------------------------------------------
# Without a window manager nothing keeps a client from shrinking the window;
# the program itself brings it back, and names its smallest size for a
# manager that would keep to it.
geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'; }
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
for _ in $(seq 40); do
    [[ $(geometry) == "0 0 $screen_width $screen_height" ]] && break
    sleep 0.1
done
[[ $(geometry) == "0 0 $screen_width $screen_height" ]] || fail "full screen gave $(geometry)"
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
for _ in $(seq 40); do
    [[ $(geometry) == "$before" ]] && break
    sleep 0.1
done
[[ $(geometry) == "$before" ]] || fail "after full screen the window is at $(geometry), not $before"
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

# ---- A termination signal. --------------------------------------------------
(cd "$work/signal" && exec ./tavelin --scale "$SCALE") >"$work/signal.out" 2>&1 &
program_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Tavelin$' | head -n 1) || true
[[ -n $window ]] || fail "the second run showed no window: $(cat "$work/signal.out")"
window_matches expected-start.png 240 || fail "the second run never showed the start screen"
kill -TERM "$program_pid"
ended_in_order "$program_pid" "$work/signal.out" "$work/signal" "SIGTERM"
program_pid=""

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
