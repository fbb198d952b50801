#!/usr/bin/env bash
# The end-to-end scenarios, run on the virtual screen by run_e2e.sh. Each scenario starts the
# reader, drives it as a person would and checks what the screen shows. Exit status 1 when
# any check failed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/damaged.sh"

screen_width=1280
start_width=795
start_centre=$(( (screen_width - start_width) / 2 ))

# The page view's place in the reading window, and the highlight colour at start.
page_x=242
page_y=74
red='rgb(255,0,0)'

# Red pixels inside a segment's box ("x1 top x2 y" on the half page) on screenshot $1.
red_in_box() {
    local x1 top x2 y
    read -r x1 top x2 y <<<"$2"
    count_colour "$1" "$red" $((page_x + x1)) $((page_y + top)) $((x2 - x1 + 1)) $((y - top + 1))
}

# The reading window opened by the Arabic choice: page 1 with 1:1's ink in red and its
# translation below; a click on 1:3 moves the highlight there, recites it on the sound server
# and changes the translation; the close picture brings the start window back.
reading_window_arabic() {
    local r
    if ! r=$(wait_sized_window 885 665 20); then
        fail "the reading window opens after the Arabic choice"
        return
    fi
    ok "the reading window opens after the Arabic choice"
    sleep 1
    shot reading-window-arabic "$r"
    local first third
    first=$(segment_box 1 1 1 1)
    third=$(segment_box 1 1 1 3)
    check "1:1 is marked in red ($(red_in_box "$E2E_SHOTS/reading-window-arabic.png" "$first") pixels)" \
        test "$(red_in_box "$E2E_SHOTS/reading-window-arabic.png" "$first")" -gt 50
    check "1:3 is not marked" test "$(red_in_box "$E2E_SHOTS/reading-window-arabic.png" "$third")" -eq 0
    check "the translation strip shows a picture" test "$(convert "$E2E_SHOTS/reading-window-arabic.png" \
        -crop 661x65+119+572 +repage -format %k info:)" -gt 20

    local x1 top x2 y
    read -r x1 top x2 y <<<"$third"
    click "$r" $((page_x + (x1 + x2) / 2)) $((page_y + y - 8))
    third_marked() {
        shot reading-window-clicked "$r" >/dev/null
        (( $(red_in_box "$E2E_SHOTS/reading-window-clicked.png" "$third") > 50 ))
    }
    check "a click on 1:3 marks it" wait_until 5 third_marked
    check "and 1:1 is no longer marked" \
        test "$(red_in_box "$E2E_SHOTS/reading-window-clicked.png" "$first")" -eq 0
    check "the translation changes with the ayah" test "$(convert "$E2E_SHOTS/reading-window-arabic.png" \
        "$E2E_SHOTS/reading-window-clicked.png" -crop 661x65+119+572 +repage -compose difference \
        -composite -format '%[fx:maxima.r+maxima.g+maxima.b>0]' info:)" = 1
    check "the ayah is heard on the sound server" wait_until 5 sink_audible
    # Continuous play, with the spoken translation after each ayah: the highlight moves on to
    # 1:4 by itself.
    local fourth
    fourth=$(segment_box 1 1 1 4)
    fourth_marked() {
        shot reading-window-continued "$r" >/dev/null
        (( $(red_in_box "$E2E_SHOTS/reading-window-continued.png" "$fourth") > 50 ))
    }
    check "the recitation goes on to 1:4 by itself" wait_until 30 fourth_marked
    check "and 1:3 is no longer marked" \
        test "$(red_in_box "$E2E_SHOTS/reading-window-continued.png" "$third")" -eq 0

    # One half page forward (the arrow at the left, 48 x 34 at 177, 457): from surah 1, which
    # fills page 1, half 1, to page 2, half 1, whose first ayah is marked. Then page 5 typed into the page field (30 x 15 at 434, 462).
    local sora aya
    read -r sora aya <<<"$(first_aya_of_half 2 1)"
    local stepped
    stepped=$(segment_box 2 1 "$sora" "$aya")
    click "$r" 201 474
    stepped_marked() {
        shot reading-window-stepped "$r" >/dev/null
        (( $(red_in_box "$E2E_SHOTS/reading-window-stepped.png" "$stepped") > 50 ))
    }
    check "a half-page step marks $sora:$aya on page 2, half 1" wait_until 5 stepped_marked
    read -r sora aya <<<"$(first_aya_of_half 5 1)"
    local typed
    typed=$(segment_box 5 1 "$sora" "$aya")
    click "$r" 449 469
    xdotool key --window "$r" ctrl+a
    xdotool type --window "$r" 5
    typed_marked() {
        shot reading-window-page5 "$r" >/dev/null
        (( $(red_in_box "$E2E_SHOTS/reading-window-page5.png" "$typed") > 50 ))
    }
    check "typing page 5 shows it with $sora:$aya marked" wait_until 5 typed_marked

    # The close picture of the reading window, 32 x 32 at 838, 18.
    click "$r" 854 34
    check "its close picture closes it" wait_until 5 window_gone 885 665
}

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

    reading_window_arabic

    # The close picture, 46 x 46 at 18, 523.
    click "$w" 41 546
    if wait_reader_end "$READER" 10; then
        check "the close picture ends the run with status 0" test "$READER_STATUS" -eq 0
    else
        fail "the close picture ends the run"
        stop_reader
    fi
    # Through the whole run, recitations included, the console stayed quiet.
    check "nothing reached the console" test ! -s "$E2E_SHOTS/reader.log"
    [[ -s $E2E_SHOTS/reader.log ]] && head -n 20 "$E2E_SHOTS/reader.log"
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

# E2E_SCENARIOS names some of them, to run those alone.
for scenario in ${E2E_SCENARIOS:-scenario_start_window scenario_missing_library \
    scenario_damaged_installations}; do
    "$scenario"
done

echo "$failures failed check(s)"
((failures == 0))
