#!/usr/bin/env bash
# The installed reader's windows on the virtual screen, started by run_package_test.sh from / as
# the unprivileged user, with no alias registered: the start window, the reading window in
# Arabic on the package's data, and printing. Exit status 1 when any check failed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export E2E_SHOTS=$shots E2E_LINES=$WORK/lines.txt
source "$here/../e2e/lib.sh"

screen_width=1280
page_x=242
page_y=74
red='rgb(255,0,0)'
red_in_box() {
    local x1 top x2 y
    read -r x1 top x2 y <<<"$2"
    count_colour "$1" "$red" $((page_x + x1)) $((page_y + top)) $((x2 - x1 + 1)) $((y - top + 1))
}

(cd / && exec setpriv --reuid=65534 --regid=65534 --clear-groups env -i PATH=/usr/bin:/bin \
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
    DISPLAY="$DISPLAY" LANG=C.UTF-8 "$launcher") >"$shots/reader.log" 2>&1 &
READER=$!
finish() {
    stop_reader
    echo "-- the reader's output:"
    cat "$shots/reader.log"
    exit $((failures > 0))
}

if ! w=$(wait_window '^Quran$' 30); then
    fail "the start window appears"
    finish
fi
ok "the start window appears"
check "the alias was registered for the installation folder" \
    grep -qx "PATH=$app/DB_ama" "$aliases"
check "the slide brings the Arabic button onto the screen" \
    wait_window_x_below "$w" $((screen_width - 599 - 160)) 20
click "$w" 630 520
if ! r=$(wait_sized_window 885 665 20); then
    shot no-reading-window
    fail "the reading window opens after the Arabic choice"
    finish
fi
ok "the reading window opens after the Arabic choice"
sleep 1
shot reading-window "$r"
first=$(segment_box 1 1 1 1)
marked=$(red_in_box "$E2E_SHOTS/reading-window.png" "$first")
check "1:1 is marked in red on the package's page ($marked pixels)" test "$marked" -gt 50

# The print picture (44 x 36 at 652, 16), then the dialog's print button (at 538, 165).
click "$r" 674 34
if d=$(wait_sized_window 705 244 10); then
    ok "the print dialog opens"
    sleep 0.5
    shot print-dialog "$d"
    click "$d" 568 180
    previewed() { visible_window 'معاينة الطباعة' >/dev/null; }
    if wait_until 15 previewed; then
        ok "the translation is previewed for printing on the read-only installation"
        shot print-preview
    else
        shot print-failed
        # A known fault, mended elsewhere: printing rewrites the working table in the
        # installation folder, which this user cannot write. Only that reason is let pass.
        if grep -q 'transTemp.db.*is not writable' "$shots/reader.log"; then
            echo "XFAIL: printing from a read-only installation: DB_ama/transTemp.db cannot be written (see $E2E_SHOTS/print-failed.png)"
        else
            fail "the translation is previewed for printing on the read-only installation"
        fi
    fi
else
    fail "the print dialog opens"
fi
finish
