# Helpers of the end-to-end scenarios: the reader's process, its windows, clicks, keys,
# screenshots and their pixels. Sourced by scenarios.sh.

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
# check <description> <command...>: passes when the command succeeds.
check() {
    local what=$1
    shift
    if "$@"; then ok "$what"; else fail "$what"; fi
}

# A configuration folder of the scenario's own ($1), empty but for the alias of the
# installation: the reader starts as on a first run, whatever an earlier scenario kept.
fresh_config() {
    export XDG_CONFIG_HOME=$E2E_WORK/config-$1
    rm -rf "$XDG_CONFIG_HOME"
    mkdir -p "$XDG_CONFIG_HOME"
    # The learner's bookmarks and review log, in a data folder of the scenario's own.
    export XDG_DATA_HOME=$E2E_WORK/data-$1
    rm -rf "$XDG_DATA_HOME"
    mkdir -p "$XDG_DATA_HOME"
    (cd "$E2E_INSTALL" && QT_QPA_PLATFORM=offscreen "$LINKDB" --register >/dev/null)
}

# Starts the reader in folder $1 (the installation by default); its pid in READER.
start_reader() {
    local dir=${1:-$E2E_INSTALL}
    (cd "$dir" && exec "$QURAN") >"$E2E_SHOTS/reader.log" 2>&1 &
    READER=$!
}

# wait_until <seconds> <command...>: runs the command every tenth of a second until it succeeds;
# fails when the time runs out first. The time is the clock's, however long each try takes
# (with a window manager the screen holds many more windows to look through).
wait_until() {
    local end=$((SECONDS + $1))
    shift
    while :; do
        "$@" && return 0
        ((SECONDS >= end)) && return 1
        sleep 0.1
    done
}

reader_ended() { ! kill -0 "$1" 2>/dev/null; }

# Waits up to $2 seconds for the reader to end; its exit status in READER_STATUS.
wait_reader_end() {
    wait_until "$2" reader_ended "$1" || return 1
    wait "$1" && READER_STATUS=0 || READER_STATUS=$?
}

stop_reader() {
    kill "$READER" 2>/dev/null || true
    wait "$READER" 2>/dev/null || true
}

# The id of the first visible window whose title matches the pattern $1, waiting up to $2
# seconds; nothing when none appears.
visible_window() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [[ -n $id ]] && echo "$id"
}
wait_window() { wait_until "$2" visible_window "$1"; }

# The window's left edge, width or height on the screen.
window_x() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^X=//p'; }
window_width() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p'; }
window_height() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'; }

# Waits up to $3 seconds until the window's left edge is $2, or below $2.
window_x_is() { [[ $(window_x "$1") == "$2" ]]; }
window_x_below() { (( $(window_x "$1") < $2 )); }
wait_window_x() { wait_until "$3" window_x_is "$1" "$2"; }
wait_window_x_below() { wait_until "$3" window_x_below "$1" "$2"; }

# Clicks the left button at ($2, $3) inside window $1, then takes the pointer off the windows,
# so no tooltip opens under it.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    xdotool mousemove 0 0
}
key() { xdotool key --window "$1" "$2"; }
# Clicks the right button at ($2, $3) inside window $1; the pointer stays, over the menu it opens.
right_click() { xdotool mousemove --window "$1" "$2" "$3" click 3; }
# Gives window $1 the keyboard (there is no window manager to do it) and presses the keys
# $2... there, as typed on the keyboard.
press() {
    local w=$1
    shift
    xdotool windowfocus --sync "$w" 2>/dev/null || xdotool windowfocus "$w"
    xdotool key --delay 120 "$@"
}

# Saves the screen, or the window $2 when given, as $E2E_SHOTS/<name>.png.
shot() {
    local file="$E2E_SHOTS/$1.png"
    if [[ -n ${2:-} ]]; then import -window "$2" "$file"; else import -window root "$file"; fi
    echo "screenshot: $file"
}
# The number of distinct colours in a picture: a drawn picture has many, an empty window one.
colours() { convert "$1" -format %k info:; }

# The id of the visible reader window of $1 x $2 pixels (the start and reading windows share
# their title).
sized_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Quran$' 2>/dev/null); do
        [[ $(window_width "$id")x$(window_height "$id") == "$1x$2" ]] && { echo "$id"; return 0; }
    done
    return 1
}
# Waits up to $3 seconds for it.
wait_sized_window() { wait_until "$3" sized_window "$1" "$2"; }
window_gone() { ! sized_window "$1" "$2" >/dev/null; }

# The surah index has a title of its own: any visible window of its size (800 x 600).
index_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        [[ $(window_width "$id")x$(window_height "$id") == 800x600 ]] && { echo "$id"; return 0; }
    done
    return 1
}
index_gone() { ! index_window >/dev/null; }

# The number of pixels of colour $2 (e.g. "rgb(255,0,0)") inside the rectangle x y w h of
# picture $1.
count_colour() {
    convert "$1" -crop "${5}x${6}+${3}+${4}" +repage -fill black +opaque "$2" -fill white \
        -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# The box of a segment of the line table ($E2E_LINES: page half surah ayah x1 x2 y): its left,
# top, right and bottom on the half page, the top being the bottom of the line of the same
# surah above it on that half. Prints nothing when there is no such segment.
segment_box() {
    awk -v p="$1" -v h="$2" -v s="$3" -v a="$4" '
        $1 == p && $2 == h && $3 == s { y[NR] = $7 }
        $1 == p && $2 == h && $3 == s && $4 == a && !found { found = 1; x1 = $5; x2 = $6; yb = $7 }
        END {
            if (!found) exit 1
            top = 0
            for (i in y) if (y[i] < yb && y[i] > top) top = y[i]
            print x1, top, x2, yb
        }' "$E2E_LINES"
}

# Whether the sound server's output carries sound (not silence) during half a second.
sink_audible() {
    local monitor
    monitor="$(pactl get-default-sink 2>/dev/null).monitor"
    (( $(timeout 0.5 parec -d "$monitor" --raw --format=s16le 2>/dev/null | tr -d '\000' | head -c 64 | wc -c) > 0 ))
}

# The number of ink pixels (dark, not the red of the highlight) inside the rectangle x y w h of
# picture $1.
count_ink() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fx '(r<0.45 && g<0.45) ? 1 : 0' \
        -format '%[fx:round(mean*w*h)]' info:
}

# The page and half where ayah $2 of surah $1 begins.
first_half_of_aya() {
    awk -v s="$1" -v a="$2" '
        $3 == s && $4 == a && (!found || $1 < p || ($1 == p && $2 < h)) { found = 1; p = $1; h = $2 }
        END { if (!found) exit 1; print p, h }' "$E2E_LINES"
}

# The surah and ayah a half-page step makes current on page $1, half $2: the lowest surah and
# ayah on it, a title line counting as the surah's opening (ayah 0).
first_aya_of_half() {
    awk -v p="$1" -v h="$2" '
        $1 == p && $2 == h && (!found || $3 < s || ($3 == s && $4 < a)) { found = 1; s = $3; a = $4 }
        END { if (!found) exit 1; print s, (a < 0 ? 0 : a) }' "$E2E_LINES"
}
