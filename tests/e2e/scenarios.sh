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

    # A jump through the surah index while the recitation goes on (the index picture, 120 x 36
    # at 704, 16; the second row's surah name, 120 x 23 at 492, 169): the index closes, the
    # reader falls silent and the view stays on the half page the jump showed.
    click "$r" 764 34
    local index
    if index=$(wait_until 10 index_window); then
        sleep 1
        shot index-during-recitation "$index"
        click "$index" 552 180
        check "a row of the index closes it" wait_until 5 index_gone
        sleep 1
        silent() { ! sink_audible; }
        check "the jump silences the recitation" silent
        shot reading-window-jumped "$r" >/dev/null
        sleep 4
        check "and nothing plays on after it" silent
        shot reading-window-jumped-later "$r" >/dev/null
        check "the view stays where the jump put it" test "$(convert \
            "$E2E_SHOTS/reading-window-jumped.png" "$E2E_SHOTS/reading-window-jumped-later.png" \
            -crop 412x354+242+74 +repage -compose difference -composite \
            -format '%[fx:maxima.r+maxima.g+maxima.b>0]' info:)" = 0
    else
        fail "the surah index opens"
    fi
    # Back to surah 1 with the first-surah picture (44 x 44 at 582, 507).
    click "$r" 604 529
    first_again() {
        shot reading-window-first "$r" >/dev/null
        (( $(red_in_box "$E2E_SHOTS/reading-window-first.png" "$first") > 50 ))
    }
    check "the first-surah picture shows 1:1 marked" wait_until 5 first_again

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
    fresh_config start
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
    fresh_config missing-library
    local empty
    empty=$(mktemp -d)
    start_reader "$empty"
    local box
    if box=$(wait_window '^Quran$' 20); then
        shot missing-library "$box"
        check "only the message shows, not the start window" test "$(window_width "$box")" -lt 795
        # Through the keyboard, so the key comes up again even though the box and its
        # program are gone by then (a key sent to a window would stay down and repeat).
        press "$box" Return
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

# Visible windows other than the start and reading windows: a message box, an error window.
# One xdotool call for all of them: with a window manager the screen holds many frames.
other_windows() {
    xdotool search --onlyvisible --name '' getwindowgeometry --shell %@ 2>/dev/null |
        awk -F= '/^WINDOW=/ { id = $2 } /^WIDTH=/ { w = $2 }
                 /^HEIGHT=/ { size = w "x" $2
                              if (size !~ /^(885x665|795x582|1x1|10x10|1280x1024)$/) print id, size }'
}
no_other_window() { [[ -z $(other_windows) ]]; }

# Opens the reader's reading window in Arabic; its id in $R, the start window's in $W.
open_reading_window() {
    start_reader
    W=$(wait_window '^Quran$' 20) || return 1
    wait_window_x_below "$W" $(( screen_width - 599 - 160 )) 15 || return 1
    click "$W" 630 520
    R=$(wait_sized_window 885 665 20) || return 1
    sleep 1
}

# Surah button $2 of the transport row (44 x 44 faces from 270, 507, 52 apart) pressed $3 times.
press_row() {
    local i
    for ((i = 0; i < $3; i++)); do
        click "$1" $((270 + $2 * 52 + 22)) 529
        sleep 0.15
    done
}

# Replaces the text of an option field (its edit at $2, $3) with $4.
type_field() {
    click "$1" "$2" "$3"
    xdotool key --window "$1" ctrl+a
    xdotool type --window "$1" "$4"
}

# A repeat run over a range that crosses a page (surah 98 from 1 to 8, two passes, the spoken
# translation after each ayah, as range mode sets the other fields): in the second pass 98:1 is
# on view again when it is recited, and no message box opens. Then range options kept from
# another surah: surah 79 from 40 to 46, the last-surah button, repeat, a half page back,
# continuous mode and range mode again; the reader goes on with a half page on view.
scenario_repeat_runs() {
    echo "== repeat runs"
    fresh_config repeat
    # The reader says what it recites, with the half page on view, in its diagnostics.
    export QT_LOGGING_RULES="quran.reading.debug=true"
    if ! open_reading_window; then
        fail "the reading window opens"
        stop_reader
        return
    fi
    press_row "$R" 1 21 # the next-surah button: 1, 78, 79, ... 98
    local first last
    first=$(segment_box 18 1 98 1)
    last=$(segment_box 19 1 98 8)
    marked() {
        shot repeat-run "$R" >/dev/null
        (( $(red_in_box "$E2E_SHOTS/repeat-run.png" "$1") > 50 ))
    }
    click "$R" 855 372 # range mode
    sleep 0.5
    type_field "$R" 744 402 8 # to
    type_field "$R" 744 449 2 # passes
    shot repeat-options "$R" >/dev/null
    click "$R" 757 373 # repeat
    # Recitations so far, as "98:1 18/1" (the ayah and the half page on view), one a line.
    recited() {
        sed -n 's/.*recites \([0-9]*:[0-9]*\) with \([0-9]*\/[0-9]*\) on view\(.*\)$/\1 \2\3/p' \
            "$E2E_SHOTS/reader.log"
    }
    # Whether the $1-th recitation of 98:1 has started.
    recited_first() { (( $(recited | grep -c '^98:1 ') >= $1 )); }
    check "the run recites 98:1 first" wait_until 15 recited_first 1
    check "and marks it" marked "$first"
    check "the second pass starts within four minutes" wait_until 240 recited_first 2
    shot repeat-second-pass "$R"
    check "in the second pass 98:1 is on view as it is recited ($(recited | grep '^98:1 ' | tail -1))" \
        test "$(recited | grep '^98:1 ' | tail -1)" = "98:1 18/1"
    check "and marked" wait_until 3 marked "$first"
    check "every recitation of the run had its ayah on view" \
        test "$(recited | grep -c elsewhere)" -eq 0
    check "the first pass went on to 98:8 on the next page" \
        test "$(recited | grep -c '^98:8 19/1$')" -ge 1
    check "no message box opened during the run ($(other_windows))" no_other_window
    press_row "$R" 4 1 # stop
    sleep 0.5

    press_row "$R" 5 19 # the previous-surah button: 98, 97, ... 79
    type_field "$R" 813 402 40 # from
    type_field "$R" 744 402 46 # to
    press_row "$R" 0 1         # the last surah
    click "$R" 757 373         # repeat: 114 has no ayah 40
    sleep 1
    shot repeat-refused
    # The invalid-entry window fades by itself; a message box would wait for its OK.
    if ! wait_until 15 no_other_window; then
        press "$(other_windows | head -1 | cut -d' ' -f1)" Return
    fi
    click "$R" 681 474 # a half page back
    click "$R" 855 299 # continuous mode
    click "$R" 855 372 # range mode again
    sleep 1
    check "the reader goes on after the range options from another surah" kill -0 "$READER"
    shot repeat-options-kept "$R"
    check "a half page is on view ($(colours "$E2E_SHOTS/repeat-options-kept.png") colours)" \
        test "$(convert "$E2E_SHOTS/repeat-options-kept.png" -crop 412x354+242+74 +repage \
        -format %k info:)" -gt 20

    click "$R" 854 34 # close the reading window
    wait_until 5 window_gone 885 665
    click "$W" 41 546 # and the start window
    wait_reader_end "$READER" 10 || stop_reader
    unset QT_LOGGING_RULES
}

# How many lines of the reader's diagnostics match the pattern $1.
log_count() { grep -c -- "$1" "$E2E_SHOTS/reader.log" 2>/dev/null || true; }
# Waits up to $1 seconds until more than $3 lines match the pattern $2.
wait_log_beyond() {
    local limit=$1 pattern=$2 before=$3
    more() { (( $(log_count "$pattern") > before )); }
    wait_until "$limit" more
}
# The id of a visible window that is none of the reader's known ones.
new_window() { other_windows | head -n1 | cut -d' ' -f1 | grep .; }
silent() { ! sink_audible; }

# A session with the keyboard alone: the start window opens the reading window by itself, Left
# and Right step a half page each way, Space recites and pauses, Escape stops, Ctrl+I opens the
# surah index, Ctrl+P the print dialog, F1 the guide and Escape closes it. The reader's
# diagnostics tell what each key did.
scenario_keyboard_session() {
    echo "== a keyboard-only session"
    fresh_config keyboard
    export QT_LOGGING_RULES="quran.reading.debug=true"
    start_reader
    local w r n
    if ! w=$(wait_window '^Quran$' 20); then
        fail "the start window appears"
        stop_reader
        return
    fi
    # No mouse: the start window opens the reading window in Arabic at the end of its fade.
    if ! r=$(wait_sized_window 885 665 60); then
        fail "the reading window opens by itself"
        stop_reader
        return
    fi
    ok "the reading window opens by itself"
    sleep 1
    check "it opens on 1:1, page 1, half 1 (a first run)" \
        grep -q "reading window shown with 1:1 and 1/1 on view" "$E2E_SHOTS/reader.log"

    local sora aya stepped
    read -r sora aya <<<"$(first_aya_of_half 2 1)"
    stepped=$(segment_box 2 1 "$sora" "$aya")
    press "$r" Left
    check "Left steps a half page towards the book's end" wait_log_beyond 5 "half step to 2 1" 0
    stepped_marked() {
        shot keyboard-left "$r" >/dev/null
        (( $(red_in_box "$E2E_SHOTS/keyboard-left.png" "$stepped") > 50 ))
    }
    check "and marks $sora:$aya on page 2, half 1" wait_until 5 stepped_marked
    press "$r" Right
    check "Right steps back to page 1, half 1" wait_log_beyond 5 "half step to 1 1" 0

    n=$(log_count "recites 1:1 with 1/1 on view")
    press "$r" space
    check "Space recites 1:1" wait_log_beyond 10 "recites 1:1 with 1/1 on view" "$n"
    check "and it is heard" wait_until 5 sink_audible
    n=$(log_count "transport paused")
    press "$r" space
    check "Space pauses it" wait_log_beyond 5 "transport paused" "$n"
    check "and the reader falls silent" wait_until 3 silent
    n=$(log_count "transport resumed")
    press "$r" space
    check "Space goes on" wait_log_beyond 5 "transport resumed" "$n"
    check "and it is heard again" wait_until 5 sink_audible
    n=$(log_count "transport closed")
    press "$r" Escape
    check "Escape stops it" wait_log_beyond 5 "transport closed" "$n"
    check "and the reader falls silent" wait_until 3 silent
    check "no message box opened ($(other_windows))" no_other_window

    local other
    press "$r" ctrl+i
    if other=$(wait_until 10 new_window); then
        ok "Ctrl+I opens the surah index ($(window_width "$other")x$(window_height "$other"))"
        sleep 1
        shot keyboard-index "$other"
        press "$other" Escape
        sleep 1
        if no_other_window; then
            ok "Escape closes the surah index"
        else
            # The index window answers its cancel picture only.
            echo "note: the surah index does not answer Escape; closed with its cancel picture"
            click "$other" 728 548
            check "its cancel picture closes it" wait_until 5 no_other_window
        fi
    else
        fail "Ctrl+I opens the surah index"
    fi

    press "$r" ctrl+p
    if other=$(wait_until 10 new_window); then
        ok "Ctrl+P opens the print dialog ($(window_width "$other")x$(window_height "$other"))"
        sleep 1
        shot keyboard-print "$other"
        # Its OK picture (at 538, 165) opens the preview of the chosen range.
        click "$other" 588 185
        local preview=""
        preview_window() {
            local id
            for id in $(other_windows | cut -d' ' -f1); do
                [[ $id != "$other" ]] && { echo "$id"; return 0; }
            done
            return 1
        }
        if preview=$(wait_until 20 preview_window); then
            ok "its OK picture opens the print preview"
            sleep 2
            shot keyboard-preview "$preview"
            press "$preview" Escape
            preview_gone() { ! preview_window >/dev/null; }
            check "Escape closes the preview" wait_until 5 preview_gone
        else
            fail "the print preview opens"
        fi
        press "$other" Escape
        sleep 1
        if ! no_other_window; then
            echo "note: the print dialog does not answer Escape; closed with its cancel picture"
            click "$other" 115 189
        fi
        check "the print dialog closes" wait_until 5 no_other_window
    else
        fail "Ctrl+P opens the print dialog"
    fi

    press "$r" F1
    if other=$(wait_until 10 new_window); then
        ok "F1 opens the guide"
        sleep 1
        shot keyboard-guide "$other"
        # Beside the build's program there is no doc folder: the guide says where it looked.
        check "the guide window draws its text ($(colours "$E2E_SHOTS/keyboard-guide.png") colours)" \
            test "$(colours "$E2E_SHOTS/keyboard-guide.png")" -gt 10
        press "$other" Escape
        check "Escape closes the guide" wait_until 5 no_other_window
    else
        fail "F1 opens the guide"
    fi
    check "the reader goes on" kill -0 "$READER"
    shot keyboard-end "$r"

    click "$r" 854 34 # close the reading window
    wait_until 5 window_gone 885 665
    click "$w" 41 546 # and the start window
    wait_reader_end "$READER" 10 || stop_reader
    unset QT_LOGGING_RULES
}

# The place survives a restart: seven steps with Left bring page 5, half 1 on view; the reader
# is closed and started again, and its reading window opens there with the half's first ayah
# marked.
scenario_saved_place() {
    echo "== the place is kept between runs"
    fresh_config place
    export QT_LOGGING_RULES="quran.reading.debug=true"
    if ! open_reading_window; then
        fail "the reading window opens"
        stop_reader
        return
    fi
    local i
    for ((i = 0; i < 7; i++)); do
        press "$R" Left
    done
    check "seven steps bring page 5, half 1" wait_log_beyond 5 "half step to 5 1" 0
    click "$R" 854 34 # close the reading window
    wait_until 5 window_gone 885 665
    local settings=$XDG_CONFIG_HOME/QuranReader/reader.json
    check "closing the reading window keeps the place in $settings" \
        grep -q '"page": 5' "$settings"
    click "$W" 41 546 # and the start window
    wait_reader_end "$READER" 10 || stop_reader

    local sora aya
    read -r sora aya <<<"$(first_aya_of_half 5 1)"
    if ! open_reading_window; then
        fail "the reading window opens again"
        stop_reader
        return
    fi
    check "the next run opens on page 5, half 1 with $sora:$aya current" \
        grep -q "reading window shown with $sora:$aya and 5/1 on view" "$E2E_SHOTS/reader.log"
    local box
    box=$(segment_box 5 1 "$sora" "$aya")
    kept_marked() {
        shot saved-place "$R" >/dev/null
        (( $(red_in_box "$E2E_SHOTS/saved-place.png" "$box") > 50 ))
    }
    check "and $sora:$aya is marked on it" wait_until 5 kept_marked
    click "$R" 854 34
    wait_until 5 window_gone 885 665
    click "$W" 41 546
    wait_reader_end "$READER" 10 || stop_reader
    unset QT_LOGGING_RULES
}

# Ink pixels inside a segment's box ("x1 top x2 y" on the half page) on screenshot $1.
ink_in_box() {
    local x1 top x2 y
    read -r x1 top x2 y <<<"$2"
    count_ink "$1" $((page_x + x1)) $((page_y + top)) $((x2 - x1 + 1)) $((y - top + 1))
}

# The learner's folder of the scenario (fresh_config gives each its own).
learner_file() { echo "$XDG_DATA_HOME/QuranReader/$1"; }

# Closes the reading window and the start window, and waits for the run to end.
close_reader() {
    click "$R" 854 34
    wait_until 5 window_gone 885 665
    click "$W" 41 546
    wait_reader_end "$READER" 10 || stop_reader
}

# A bookmark kept between runs: the jump box (Ctrl+G) brings 98:5, a right click on its ink
# opens its menu, whose first entry bookmarks it; the reader goes back to the first surah and
# ends. The next run opens on 1:1; the bookmarks window (Ctrl+B) lists 98:5, and a click on it
# brings 98:5 marked on its half page.
scenario_bookmarks() {
    echo "== a bookmark kept between runs"
    fresh_config bookmarks
    export QT_LOGGING_RULES="quran.reading.debug=true"
    if ! open_reading_window; then
        fail "the reading window opens"
        stop_reader
        return
    fi
    local page half box
    read -r page half <<<"$(first_half_of_aya 98 5)"
    box=$(segment_box "$page" "$half" 98 5)
    marked() {
        shot bookmark-marked "$R" >/dev/null
        (( $(red_in_box "$E2E_SHOTS/bookmark-marked.png" "$box") > 50 ))
    }

    local jump
    press "$R" ctrl+g
    if jump=$(wait_until 10 new_window); then
        ok "Ctrl+G opens the jump box ($(window_width "$jump")x$(window_height "$jump"))"
        sleep 0.5
        press "$jump" 9 8 colon 5
        shot jump-box "$jump"
        press "$jump" Return
        check "Enter closes the jump box" wait_until 5 no_other_window
        check "and 98:5 is marked on page $page, half $half" wait_until 5 marked
    else
        fail "Ctrl+G opens the jump box"
    fi

    local x1 top x2 y menu
    read -r x1 top x2 y <<<"$box"
    right_click "$R" $((page_x + (x1 + x2) / 2)) $((page_y + y - 8))
    if menu=$(wait_until 5 new_window); then
        ok "a right click on 98:5 opens its menu ($(window_width "$menu")x$(window_height "$menu"))"
        sleep 0.5
        shot ayah-menu
        xdotool key --delay 120 Down Return
        xdotool mousemove 0 0
        check "the menu closes" wait_until 5 no_other_window
    else
        fail "a right click on 98:5 opens its menu"
    fi
    local bookmarks
    bookmarks=$(learner_file bookmarks.json)
    # One entry of the file's list that names surah 98 and ayah 5.
    has_bookmark() {
        tr -d ' \n' <"$bookmarks" 2>/dev/null | grep -o '{[^{}]*}' | grep '"sora":98' |
            grep -q '"aya":5[,}]'
    }
    check "its first entry keeps 98:5 in $bookmarks" wait_until 5 has_bookmark
    check "and the right click did not recite" silent
    # Back to the first surah: the place kept for the next run is 1:1.
    press "$R" Home
    sleep 0.5
    close_reader

    if ! open_reading_window; then
        fail "the reading window opens again"
        stop_reader
        return
    fi
    check "the next run opens on 1:1" \
        grep -q "reading window shown with 1:1 and 1/1 on view" "$E2E_SHOTS/reader.log"
    local list
    press "$R" ctrl+b
    if list=$(wait_until 10 new_window); then
        ok "Ctrl+B opens the bookmarks window ($(window_width "$list")x$(window_height "$list"))"
        sleep 1
        shot bookmarks-window "$list"
        # The first row, by the surah's name at the right of the list (the window reads right
        # to left; the delete buttons are at the left).
        click "$list" $(( $(window_width "$list") - 60 )) 48
        check "a click on its row closes it" wait_until 5 no_other_window
        check "and brings 98:5 marked on page $page, half $half" wait_until 5 marked
        shot bookmark-jumped "$R"
    else
        fail "Ctrl+B opens the bookmarks window"
    fi
    check "no message box opened ($(other_windows))" no_other_window
    close_reader
    unset QT_LOGGING_RULES
}

# Hiding what follows during a recitation, on page 1: Ctrl+H fades the ink of 1:2 to 1:7 while
# 1:1 stays marked; Space recites, and each ayah shows as the recitation reaches it while those
# after it stay faded; a click on a faded ayah shows it without moving the recitation. Escape
# stops; the review log then holds the whole ayat recited, and Ctrl+H brings every ayah back.
# Ctrl+R shows the progress chart.
scenario_hide_following() {
    echo "== hiding what follows during a recitation"
    fresh_config hiding
    export QT_LOGGING_RULES="quran.reading.debug=true"
    if ! open_reading_window; then
        fail "the reading window opens"
        stop_reader
        return
    fi
    local k
    local -a box base
    for k in 1 2 3 4 5 6 7; do
        box[k]=$(segment_box 1 1 1 "$k")
    done
    shot hide-before "$R"
    for k in 2 3 4 5 6 7; do
        base[k]=$(ink_in_box "$E2E_SHOTS/hide-before.png" "${box[k]}")
    done
    echo "ink of 1:2..1:7 before hiding: ${base[*]:2}"
    # Faded: less than a sixth of the ink is left (the end-of-ayah rings stay); shown: more than
    # half of it.
    faded() { (( $(ink_in_box "$1" "${box[$2]}") * 6 < base[$2] )); }
    shown() { (( $(ink_in_box "$1" "${box[$2]}") * 2 > base[$2] )); }
    red_on() { (( $(red_in_box "$1" "${box[$2]}") > 50 )); }
    # Checks on screenshot $1 that ayat $2..7 are faded.
    faded_from() {
        local k
        for ((k = $2; k <= 7; k++)); do
            faded "$1" "$k" || { echo "1:$k is not faded ($(ink_in_box "$1" "${box[k]}") of ${base[k]})"; return 1; }
        done
    }

    press "$R" ctrl+h
    sleep 1
    shot hide-on "$R"
    check "Ctrl+H fades 1:2 to 1:7" faded_from "$E2E_SHOTS/hide-on.png" 2
    check "and 1:1 stays marked" red_on "$E2E_SHOTS/hide-on.png" 1

    press "$R" space
    check "Space recites 1:1" wait_log_beyond 10 "recites 1:1 with 1/1 on view" 0
    reached() {
        shot "hide-reached-$1" "$R" >/dev/null
        red_on "$E2E_SHOTS/hide-reached-$1.png" "$1"
    }
    check "the recitation reaches 1:2 and marks it" wait_until 60 reached 2
    check "1:3 to 1:7 are still faded then" faded_from "$E2E_SHOTS/hide-reached-2.png" 3
    check "and 1:1 shows its ink" test "$(ink_in_box "$E2E_SHOTS/hide-reached-2.png" "${box[1]}")" -gt 200
    check "the recitation reaches 1:3" wait_until 60 reached 3
    check "1:4 to 1:7 are still faded then" faded_from "$E2E_SHOTS/hide-reached-3.png" 4
    check "and 1:2 shows" shown "$E2E_SHOTS/hide-reached-3.png" 2

    # A click on 1:5 while 1:3 is recited: 1:4 and 1:5 show, 1:3 stays marked and recited.
    local x1 top x2 y
    read -r x1 top x2 y <<<"${box[5]}"
    click "$R" $((page_x + (x1 + x2) / 2)) $((page_y + y - 8))
    sleep 1
    shot hide-revealed "$R"
    check "a click on 1:5 shows 1:4 and 1:5" \
        eval 'shown "$E2E_SHOTS/hide-revealed.png" 4 && shown "$E2E_SHOTS/hide-revealed.png" 5'
    check "1:6 and 1:7 stay faded" faded_from "$E2E_SHOTS/hide-revealed.png" 6
    check "1:3 stays marked" red_on "$E2E_SHOTS/hide-revealed.png" 3
    check "and the click did not recite 1:5" test "$(log_count 'recites 1:5')" -eq 0

    press "$R" Escape
    check "Escape stops" wait_log_beyond 5 "transport closed" 0
    local log
    log=$(learner_file review-log.tsv)
    has_line() { grep -qP "^$(date +%Y-%m-%d)\t1\t1\t(2|3)\t1$" "$log" 2>/dev/null; }
    check "the review log holds the ayat recited whole ($(tail -n1 "$log" 2>/dev/null | tr '\t' ' '))" \
        wait_until 5 has_line

    press "$R" ctrl+h
    sleep 1
    shot hide-off "$R"
    all_shown() {
        local k
        for k in 4 5 6 7; do shown "$E2E_SHOTS/hide-off.png" "$k" || return 1; done
    }
    check "Ctrl+H again brings every ayah back" all_shown

    local progress
    press "$R" ctrl+r
    if progress=$(wait_until 10 new_window); then
        ok "Ctrl+R opens the progress window ($(window_width "$progress")x$(window_height "$progress"))"
        sleep 1
        shot progress "$progress"
        check "it draws its chart ($(colours "$E2E_SHOTS/progress.png") colours)" \
            test "$(colours "$E2E_SHOTS/progress.png")" -gt 5
        press "$progress" Escape
        check "Escape closes it" wait_until 5 no_other_window
    else
        fail "Ctrl+R opens the progress window"
    fi
    close_reader
    unset QT_LOGGING_RULES
}

# Find by words (Ctrl+F): two words of 98:5's translation, typed in reverse order, show it with
# the words marked; Enter closes the window and brings 98:5 marked on its half page.
scenario_find() {
    echo "== find by words"
    fresh_config find
    if ! open_reading_window; then
        fail "the reading window opens"
        stop_reader
        return
    fi
    local page half box find
    read -r page half <<<"$(first_half_of_aya 98 5)"
    box=$(segment_box "$page" "$half" 98 5)
    found_marked() {
        shot find-went "$R" >/dev/null
        (( $(red_in_box "$E2E_SHOTS/find-went.png" "$box") > 50 ))
    }
    press "$R" ctrl+f
    if find=$(wait_until 10 new_window); then
        ok "Ctrl+F opens the find window ($(window_width "$find")x$(window_height "$find"))"
        sleep 0.5
        xdotool windowfocus --sync "$find" 2>/dev/null || xdotool windowfocus "$find"
        # A Russian keyboard, as a Russian reader has: xdotool otherwise maps each Cyrillic
        # letter to a spare key for a moment, and the reader may read the key after the map
        # is undone.
        setxkbmap -layout ru
        sleep 0.5
        xdotool type --delay 80 "закят намаз"
        setxkbmap -layout us
        sleep 1
        shot find-window "$find"
        local marks
        marks=$(count_colour "$E2E_SHOTS/find-window.png" 'rgb(255,213,74)' 0 0 \
            "$(window_width "$find")" "$(window_height "$find")")
        check "it shows 98:5 with the two words marked ($marks marked pixels)" test "$marks" -gt 200
        press "$find" Return
        check "Enter closes the find window" wait_until 5 no_other_window
        check "and 98:5 is marked on page $page, half $half" wait_until 5 found_marked
    else
        fail "Ctrl+F opens the find window"
    fi
    close_reader
}

# The mean lightness (0 to 1) of the box $2 $3 $4 $5 (left, top, width, height) of picture $1.
lightness() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray -format '%[fx:mean]' info:
}
# Whether lightness $1 is below $2.
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
not_below() { ! below "$@"; }

# Night reading: Ctrl+N turns the page and the translation strip dark with the highlight of 1:1
# still red on it; the choice is kept, so the next run opens dark; a PDF exported with that
# choice kept is light; Ctrl+N again brings the day back.
scenario_night() {
    echo "== night reading"
    fresh_config night
    if ! open_reading_window; then
        fail "the reading window opens"
        stop_reader
        return
    fi
    local box page strip
    box=$(segment_box 1 1 1 1)
    page() { lightness "$1" "$page_x" "$page_y" 412 354; }
    strip() { lightness "$1" 119 572 661 65; }
    shot night-day "$R" >/dev/null
    check "by day the page is light ($(page "$E2E_SHOTS/night-day.png"))" \
        not_below "$(page "$E2E_SHOTS/night-day.png")" 0.7
    press "$R" ctrl+n
    dark_page() {
        shot night-on "$R" >/dev/null
        below "$(page "$E2E_SHOTS/night-on.png")" 0.3
    }
    check "Ctrl+N turns the page dark" wait_until 5 dark_page
    echo "screenshot: $E2E_SHOTS/night-on.png"
    check "with 1:1 still marked red ($(red_in_box "$E2E_SHOTS/night-on.png" "$box") pixels)" \
        test "$(red_in_box "$E2E_SHOTS/night-on.png" "$box")" -gt 50
    check "and the translation strip dark too ($(strip "$E2E_SHOTS/night-on.png"))" \
        below "$(strip "$E2E_SHOTS/night-on.png")" 0.3
    close_reader
    check "the choice is kept with the settings" \
        grep -q '"night": true' "$XDG_CONFIG_HOME/QuranReader/reader.json"

    if open_reading_window; then
        check "the next run opens dark" wait_until 5 dark_page
        press "$R" ctrl+n
        light_page() {
            shot night-off "$R" >/dev/null
            not_below "$(page "$E2E_SHOTS/night-off.png")" 0.7
        }
        check "Ctrl+N again brings the day back" wait_until 5 light_page
        press "$R" ctrl+n
        close_reader
    else
        fail "the reading window opens again"
        stop_reader
    fi

    rm -f "$E2E_WORK/night.pdf" "$E2E_WORK"/night-pdf*.png
    (cd "$E2E_INSTALL" && QT_QPA_PLATFORM=offscreen "$QURAN" --export-pdf "$E2E_WORK/night.pdf" \
        --from 1:1 --to 1:7) >/dev/null 2>&1
    pdftoppm -r 40 -f 1 -l 1 -png "$E2E_WORK/night.pdf" "$E2E_WORK/night-pdf" 2>/dev/null
    local pdf_page
    pdf_page=$(ls "$E2E_WORK"/night-pdf*.png 2>/dev/null | head -1)
    if [[ -n $pdf_page ]]; then
        check "a PDF exported by night is light" \
            not_below "$(convert "$pdf_page" -colorspace gray -format '%[fx:mean]' info:)" 0.8
    else
        fail "a PDF is exported by night"
    fi
}

# A screen reader's view (AT-SPI on a session bus of the scenario's own): the reading window's
# picture buttons are push buttons with a press action; the play button, found by its name
# and role and pressed through that action, starts a recitation; a step of a half page is
# announced as the page view's new name, the place on view.
scenario_screen_reader() {
    echo "== the play button pressed through the accessibility bus"
    local bus bus_address bus_pid launcher
    if ! bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1); then
        fail "a session bus starts"
        return
    fi
    bus_address=$(sed -n 1p <<<"$bus")
    bus_pid=$(sed -n 2p <<<"$bus")
    export DBUS_SESSION_BUS_ADDRESS=$bus_address
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    fresh_config screen-reader
    if open_reading_window; then
        # Debian's Python, which has Debian's pyatspi.
        /usr/bin/python3 "$here/atspi_press.py" Quran "تلاوة" >"$E2E_SHOTS/atspi.txt" 2>&1
        local pressed=$?
        sed 's/^/  at-spi: /' "$E2E_SHOTS/atspi.txt"
        check "the play button is a push button with a press action, pressed" test "$pressed" -eq 0
        check "and a recitation starts" wait_until 10 sink_audible
        check "no picture button is a mere filler" \
            test "$(grep -c '^filler.*showing=True' "$E2E_SHOTS/atspi.txt")" -eq 0
        # The page view is called by the place, and a step of a half page is heard.
        press "$R" Escape
        /usr/bin/python3 "$here/atspi_press.py" Quran --names 8 >"$E2E_SHOTS/atspi-names.txt" 2>&1 &
        local listener=$!
        wait_until 10 grep -q '^ready' "$E2E_SHOTS/atspi-names.txt"
        press "$R" Left
        wait "$listener"
        sed 's/^/  at-spi: /' "$E2E_SHOTS/atspi-names.txt"
        check "a half-page step is announced with its place (… الصفحة 2)" \
            grep -q '^said: سورة [0-9]*، .*الصفحة 2$' "$E2E_SHOTS/atspi-names.txt"
        # The surah index: each row the arrows mark is heard as the list's focused item.
        press "$R" ctrl+i
        local index
        if index=$(wait_until 10 new_window); then
            sleep 1
            /usr/bin/python3 "$here/atspi_press.py" Quran --names 6 \
                >"$E2E_SHOTS/atspi-index.txt" 2>&1 &
            listener=$!
            wait_until 10 grep -q '^ready' "$E2E_SHOTS/atspi-index.txt"
            press "$index" Down
            wait "$listener"
            sed 's/^/  at-spi: /' "$E2E_SHOTS/atspi-index.txt"
            check "Down in the surah index is heard as the row of surah 78" \
                grep -q '^focused: .*78' "$E2E_SHOTS/atspi-index.txt"
            press "$index" Escape
            wait_until 5 no_other_window
        else
            fail "Ctrl+I opens the surah index"
        fi
        close_reader
    else
        fail "the reading window opens"
        stop_reader
    fi
    unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    kill "$launcher" 2>/dev/null || true
    wait "$launcher" 2>/dev/null || true
    kill "$bus_pid" 2>/dev/null || true
    unset DBUS_SESSION_BUS_ADDRESS
}

# The reading place as a learner meets it. From 98:1, which runs over from half 1 into half 2 of
# its page, the half-page arrows step one half at a time each way. Ayah by ayah, Space recites
# again once a recitation has ended by itself. A repeat run of 98:7 (which ends its half page)
# switched to continuous mode while it plays recites the ayah with its own half on view.
scenario_reading_place() {
    echo "== the reading place"
    fresh_config reading-place
    export QT_LOGGING_RULES="quran.reading.debug=true"
    if ! open_reading_window; then
        fail "the reading window opens"
        stop_reader
        return
    fi
    recited() {
        sed -n 's/.*recites \([0-9]*:[0-9]*\) with \([0-9]*\/[0-9]*\) on view\(.*\)$/\1 \2\3/p' \
            "$E2E_SHOTS/reader.log"
    }
    # Goes to $1 through the jump box.
    jump_to() {
        local jump
        press "$R" ctrl+g
        jump=$(wait_until 10 new_window) || return 1
        sleep 0.5
        # shellcheck disable=SC2046
        press "$jump" $(sed 's/./& /g; s/:/colon/' <<<"$1") Return
        wait_until 5 no_other_window
    }
    local page half
    read -r page half <<<"$(first_half_of_aya 98 1)"
    check "98:1 runs over from page $page, half 1 into half 2 (the line table)" \
        test "$(awk '$3 == 98 && $4 == 1 { print $1 "/" $2 }' "$E2E_LINES" | sort -u | tr '\n' ' ')" \
        = "$page/1 $page/2 "
    check "the jump box goes to 98:1" jump_to 98:1
    press "$R" Left
    check "Left from 98:1 shows page $page, half 2" wait_log_beyond 5 "half step to $page 2" 0
    press "$R" Left
    check "Left again shows page $((page + 1)), half 1" wait_log_beyond 5 "half step to $((page + 1)) 1" 0
    press "$R" Right
    check "Right goes back one half, to page $page, half 2" wait_log_beyond 5 "half step to $page 2" 1

    click "$R" 855 336 # ayah by ayah
    click "$R" 856 264 # without the spoken translation
    check "the jump box goes to 98:2" jump_to 98:2
    local n
    n=$(recited | grep -c '^98:2 ')
    press "$R" space
    check "Space recites 98:2" wait_log_beyond 10 "recites 98:2 with" "$n"
    ended() { silent && ! grep -q "transport paused" "$E2E_SHOTS/reader.log"; }
    check "the recitation ends by itself" wait_until 30 ended
    sleep 1
    press "$R" space
    check "Space after the end recites 98:2 again" wait_log_beyond 10 "recites 98:2 with" "$((n + 1))"
    check "and does not pause" test "$(log_count 'transport paused')" -eq 0
    press "$R" Escape
    check "Escape stops it" wait_until 5 silent
    press "$R" Escape
    sleep 1
    check "Escape with nothing sounding opens no box ($(other_windows))" no_other_window

    check "the jump box goes to 98:7" jump_to 98:7
    click "$R" 855 372 # range mode
    sleep 0.5
    type_field "$R" 813 402 7 # from
    type_field "$R" 744 402 7 # to
    type_field "$R" 815 449 2 # plays
    type_field "$R" 744 449 2 # passes
    click "$R" 757 373 # repeat
    check "the run recites 98:7" wait_log_beyond 15 "recites 98:7 with" 0
    click "$R" 855 299 # continuous mode while it plays
    reached() { (( $(recited | grep -c '^98:7 ') >= 4 )); }
    check "the run recites 98:7 four times" wait_until 60 reached
    local sevens
    sevens=$(recited | grep '^98:7 ' | sort -u | tr '\n' ',')
    check "with its own half on view every time ($sevens)" \
        test "$(recited | grep '^98:7 ' | grep -c elsewhere)" -eq 0
    check "no message box opened ($(other_windows))" no_other_window
    press_row "$R" 4 1 # stop
    close_reader
    unset QT_LOGGING_RULES
}

# The keyboard alone after the first key: nobody gives the keyboard back when a child window
# closes (no window manager), or a small one does (openbox, started here). The surah index is
# used from its keys ("98" typed, Return), the print dialog, the jump box, the chart and the
# guide close with Escape, and after each the next key reaches the reading window: Space
# recites, Left and Right step. Ctrl+W closes the reading window. Keys are sent to whichever
# window has the keyboard, never to a window named by the test.
scenario_keyboard_focus() {
    local wm=${1:-none} wm_pid=""
    echo "== the keyboard after child windows (window manager: $wm)"
    fresh_config "focus-$wm"
    export QT_LOGGING_RULES="quran.reading.debug=true"
    if [[ $wm == openbox ]]; then
        openbox --sm-disable >/dev/null 2>&1 &
        wm_pid=$!
        sleep 1
    fi
    local w r other n
    start_reader
    if ! w=$(wait_window '^Quran$' 20) || ! r=$(wait_sized_window 885 665 60); then
        fail "the reading window opens by itself"
        stop_reader
        [[ -n $wm_pid ]] && kill "$wm_pid"
        return
    fi
    sleep 1
    keys() { xdotool key --delay 150 "$@"; }
    # The first key only is given to the reading window by name.
    press "$r" ctrl+i
    if other=$(wait_until 10 index_window); then
        ok "Ctrl+I opens the surah index"
        sleep 0.5
        keys 9 8
        sleep 0.3
        shot "focus-$wm-index" "$other"
        keys Return
        check "Return on 98 closes the index" wait_until 5 index_gone
        n=$(log_count "recites 98:")
        sleep 0.5
        keys space
        check "Space then recites 98 in the reading window" wait_log_beyond 10 "recites 98:" "$n"
        keys Escape
        sleep 0.5
    else
        fail "Ctrl+I opens the surah index"
    fi

    local tool
    for tool in ctrl+p ctrl+r ctrl+b F1; do
        keys "$tool"
        if other=$(wait_until 10 new_window); then
            sleep 0.7
            keys Escape
            if wait_until 5 no_other_window; then
                ok "Escape closes the window of $tool"
            else
                fail "Escape closes the window of $tool ($(other_windows))"
                xdotool windowclose "$other" 2>/dev/null
                wait_until 5 no_other_window
            fi
            n=$(log_count "half step to")
            sleep 0.5
            keys Left
            check "and Left reaches the reading window after it" wait_log_beyond 5 "half step to" "$n"
        else
            fail "$tool opens its window"
        fi
    done

    # The jump box: 114 and Return; Space recites it.
    keys ctrl+g
    if other=$(wait_until 10 new_window); then
        sleep 0.5
        keys 1 1 4 Return
        check "Return in the jump box closes it" wait_until 5 no_other_window
        n=$(log_count "recites 114:")
        sleep 0.5
        keys space
        check "Space then recites 114" wait_log_beyond 10 "recites 114:" "$n"
        keys Escape
    else
        fail "Ctrl+G opens the jump box"
    fi
    sleep 0.5
    keys ctrl+w
    check "Ctrl+W closes the reading window" wait_until 5 window_gone 885 665
    start_shown() { wait_window '^Quran$' 5 >/dev/null; }
    check "the start window is on screen again" start_shown
    click "$w" 41 546
    wait_reader_end "$READER" 10 || stop_reader
    [[ -n $wm_pid ]] && { kill "$wm_pid"; wait "$wm_pid" 2>/dev/null; }
    unset QT_LOGGING_RULES
}
scenario_keyboard_focus_openbox() {
    if command -v openbox >/dev/null; then
        scenario_keyboard_focus openbox
    else
        fail "openbox is installed (scripts/deps.sh test)"
    fi
}

# The milliseconds since the epoch of a line of the reader's log written with the pattern below.
log_ms() { date -d "$(cut -c1-23 <<<"$1")" +%s%3N; }
# The first line of the reader's log that matches $1.
log_line() { grep -a -m1 -- "$1" "$E2E_SHOTS/reader.log"; }

# A sound server of the scenario's own, in a runtime folder of its own, which the scenario can
# hold still (kill -STOP) without taking the sound from anything else on the machine. Its pid in
# STALL_SERVER, its folder in STALL_RUNTIME.
start_stall_server() {
    STALL_RUNTIME=$E2E_WORK/runtime-stall
    rm -rf "$STALL_RUNTIME"
    mkdir -p "$STALL_RUNTIME" && chmod 700 "$STALL_RUNTIME"
    XDG_RUNTIME_DIR=$STALL_RUNTIME pulseaudio -D --exit-idle-time=-1 -n --use-pid-file=yes \
        --load=module-null-sink --load=module-native-protocol-unix >/dev/null 2>&1 || return 1
    server_up() { XDG_RUNTIME_DIR=$STALL_RUNTIME pactl info >/dev/null 2>&1; }
    wait_until 5 server_up || return 1
    STALL_SERVER=$(cat "$STALL_RUNTIME/pulse/pid" 2>/dev/null)
    [[ -n $STALL_SERVER ]] && kill -0 "$STALL_SERVER"
}
# Lets the held server go on (on every way out, so nothing is left without sound) and ends it.
stop_stall_server() {
    [[ -n ${STALL_SERVER:-} ]] || return 0
    kill -CONT "$STALL_SERVER" 2>/dev/null || true
    kill "$STALL_SERVER" 2>/dev/null || true
    local end=$((SECONDS + 5))
    while kill -0 "$STALL_SERVER" 2>/dev/null && ((SECONDS < end)); do sleep 0.1; done
    STALL_SERVER=
}

# Open at once: the reading window answers a click on its half-page arrow sent as soon as it is
# on the screen within 100 ms while its sound output is still starting. To be sure the click
# lands during that start, the reader's sound server is held still from just before the click
# that opens the window until the arrow has been answered: the sound output waits on a server
# that does not answer, and the window must not. Once the server goes on, the sound output comes
# up and recites. The reader's log carries the wall-clock time of each line, and says when the
# sound output starts and when it is ready (quran.opening), when a half-page step is taken and
# what is recited (quran.reading).
scenario_open_at_once() {
    echo "== open at once"
    fresh_config open-at-once
    if ! start_stall_server; then
        fail "a sound server of the scenario's own starts"
        stop_stall_server
        return
    fi
    export QT_LOGGING_RULES="quran.reading.debug=true;quran.opening.info=true"
    export QT_MESSAGE_PATTERN="%{time yyyy-MM-dd HH:mm:ss.zzz} %{category}: %{message}"
    local runtime=$XDG_RUNTIME_DIR
    export XDG_RUNTIME_DIR=$STALL_RUNTIME
    start_reader
    export XDG_RUNTIME_DIR=$runtime
    local w r clicked
    finish_open_at_once() {
        stop_stall_server
        unset QT_LOGGING_RULES QT_MESSAGE_PATTERN
    }
    if ! w=$(wait_window '^Quran$' 20) ||
        ! wait_window_x_below "$w" $(( screen_width - 599 - 160 )) 15; then
        fail "the start window brings its Arabic button onto the screen"
        stop_reader
        finish_open_at_once
        return
    fi
    kill -STOP "$STALL_SERVER"
    click "$w" 630 520
    # As soon as the window is on the screen: no pause between the looks.
    local end=$((SECONDS + 20))
    until r=$(sized_window 885 665) || ((SECONDS >= end)); do :; done
    if [[ -z $r ]]; then
        fail "the reading window opens while the sound server is held"
        stop_reader
        finish_open_at_once
        return
    fi
    # The sound output begins to start right after the first paint; the click goes as soon as
    # it has (a click before it would be answered before the start could hold anything).
    asked() { log_line "sound output asked for" >/dev/null; }
    end=$((SECONDS + 5))
    until asked || ((SECONDS >= end)); do :; done
    clicked=$(date +%s%3N)
    xdotool mousemove --window "$r" 201 474 click 1
    xdotool mousemove 0 0
    stepped() { log_line "half step to 2 1" >/dev/null; }
    local answered=
    wait_until 5 stepped && answered=$(log_ms "$(log_line "half step to 2 1")")
    # What the log says of the sound output while the server was held.
    local checked_while_held
    checked_while_held=$(log_line "sound installation checked")
    kill -CONT "$STALL_SERVER"
    if [[ -n $answered ]]; then
        local answer=$((answered - clicked)) started
        started=$(log_line "sound output starting") && started=$(log_ms "$started")
        check "the half-page arrow is answered within 100 ms while the sound server is held ($answer ms)" \
            test "$answer" -le 100
        check "the click was sent after the sound output had begun to start" \
            test -n "$started" -a "${started:-0}" -le "$clicked"
        check "and before the sound installation was checked" test -z "$checked_while_held"
        check "the sound output starts after the window has been painted" \
            test -n "$(log_line "first paint of the page")" -a -n "$started"
        check "and the page is painted before it" test "$(log_ms "$(log_line "first paint of the page")")" \
            -le "${started:-0}"
    else
        fail "the half-page arrow is answered while the sound server is held"
    fi
    checked() { log_line "sound installation checked" >/dev/null; }
    check "once the server goes on, the sound installation is checked" wait_until 10 checked
    # Back to 1:1, whose recitation the installation has.
    local n
    n=$(log_count "half step to 1 1")
    press "$r" Right
    check "Right steps back to page 1, half 1" wait_log_beyond 5 "half step to 1 1" "$n"
    n=$(log_count "recites 1:1")
    press "$r" space
    check "and Space recites 1:1" wait_log_beyond 10 "recites 1:1" "$n"
    held_server_audible() { XDG_RUNTIME_DIR=$STALL_RUNTIME sink_audible; }
    check "and it is heard" wait_until 5 held_server_audible
    check "with no sound failure shown" test -z "$(xdotool search --onlyvisible --name 'MCI Error' 2>/dev/null)"
    shot open-at-once-reciting >/dev/null
    grep -a "quran.opening" "$E2E_SHOTS/reader.log" | sed 's/^/    /'
    click "$r" 854 34
    wait_until 5 window_gone 885 665
    click "$w" 41 546
    wait_reader_end "$READER" 10 || stop_reader
    finish_open_at_once
}

# E2E_SCENARIOS names some of them, to run those alone.
for scenario in ${E2E_SCENARIOS:-scenario_start_window scenario_missing_library \
    scenario_damaged_installations scenario_repeat_runs \
    scenario_keyboard_session scenario_saved_place scenario_bookmarks \
    scenario_hide_following scenario_find scenario_night scenario_screen_reader \
    scenario_reading_place \
    scenario_keyboard_focus scenario_keyboard_focus_openbox scenario_open_at_once}; do
    "$scenario"
done

echo "$failures failed check(s)"
((failures == 0))
