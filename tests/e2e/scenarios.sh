#!/usr/bin/env bash
# The end-to-end scenarios, run on the virtual screen by run_e2e.sh. Each scenario starts the
# reader, drives it as a person would and checks what the screen shows. Exit status 1 when
# any check failed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

screen_width=1280
start_width=795
start_centre=$(( (screen_width - start_width) / 2 ))

# The start window slides in from the right edge, shows its picture, is centred by the Arabic
# choice, and the close picture ends the run with status 0.
scenario_start_window() {
    echo "== the start window"
    start_reader
    local w
    if ! w=$(wait_window '^Quran$' 20); then
        fail "the start window appears"
        stop_reader
        return
    fi
    ok "the start window appears"
    check "it is 795 x 582" test "$(window_width "$w")x$(window_height "$w")" = 795x582
    local x1 x2
    x1=$(window_x "$w")
    sleep 1
    x2=$(window_x "$w")
    check "it slides left from the right edge ($x1 -> $x2)" test "$x1" -gt "$x2" -a "$x2" -gt "$start_centre"
    shot start-window-sliding
    shot start-window "$w"
    check "it shows its picture" test "$(colours "$E2E_SHOTS/start-window.png")" -gt 50

    # The Arabic button, 160 wide at 599, 506, once the slide has brought it onto the screen.
    check "the slide brings the Arabic button onto the screen" \
        wait_window_x_below "$w" $(( screen_width - 599 - 160 )) 15
    shot start-window-arrived
    click "$w" 630 520
    check "the Arabic choice centres it" wait_window_x "$w" "$start_centre" 5
    shot after-the-arabic-choice

    # The close picture, 46 x 46 at 18, 523.
    click "$w" 41 546
    if wait_reader_end "$READER" 10; then
        check "the close picture ends the run with status 0" test "$READER_STATUS" -eq 0
    else
        fail "the close picture ends the run"
        stop_reader
    fi
}

# Without its interface library the reader says so, and ends with status 1 once the message
# is closed, leaving no window behind.
scenario_missing_library() {
    echo "== a folder without the interface libraries"
    local empty
    empty=$(mktemp -d)
    start_reader "$empty"
    local box
    if box=$(wait_window '^Quran$' 20); then
        shot missing-library "$box"
        check "only the message shows, not the start window" test "$(window_width "$box")" -lt 795
        key "$box" Return
        if wait_reader_end "$READER" 10; then
            check "the run ends with status 1" test "$READER_STATUS" -eq 1
        else
            fail "the run ends after the message"
            stop_reader
        fi
    else
        fail "the message appears"
        stop_reader
    fi
    rm -rf "$empty"
}

scenario_start_window
scenario_missing_library

echo "$failures failed check(s)"
((failures == 0))
