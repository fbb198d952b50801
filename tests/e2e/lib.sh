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

# Starts the reader in folder $1 (the installation by default); its pid in READER.
start_reader() {
    local dir=${1:-$E2E_INSTALL}
    (cd "$dir" && exec "$QURAN") >"$E2E_SHOTS/reader.log" 2>&1 &
    READER=$!
}

# Waits up to $2 seconds for the reader to end; its exit status in READER_STATUS.
wait_reader_end() {
    local limit=$(( $2 * 10 )) i
    for ((i = 0; i < limit; i++)); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1" && READER_STATUS=0 || READER_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

stop_reader() {
    kill "$READER" 2>/dev/null || true
    wait "$READER" 2>/dev/null || true
}

# The id of the first visible window whose title matches the pattern $1, waiting up to $2
# seconds; nothing when none appears.
wait_window() {
    local limit=$(( $2 * 10 )) i id
    for ((i = 0; i < limit; i++)); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
        if [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The window's left edge, top edge, width or height on the screen.
window_x() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^X=//p'; }
window_y() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^Y=//p'; }
window_width() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p'; }
window_height() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'; }

# Waits up to $3 seconds until the window's left edge is $2.
wait_window_x() {
    local limit=$(( $3 * 10 )) i
    for ((i = 0; i < limit; i++)); do
        [[ $(window_x "$1") == "$2" ]] && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to $3 seconds until the window's left edge is below $2.
wait_window_x_below() {
    local limit=$(( $3 * 10 )) i
    for ((i = 0; i < limit; i++)); do
        (( $(window_x "$1") < $2 )) && return 0
        sleep 0.1
    done
    return 1
}

# Clicks the left button at ($2, $3) inside window $1.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
key() { xdotool key --window "$1" "$2"; }

# Saves the screen, or the window $2 when given, as $E2E_SHOTS/<name>.png.
shot() {
    local file="$E2E_SHOTS/$1.png"
    if [[ -n ${2:-} ]]; then import -window "$2" "$file"; else import -window root "$file"; fi
    echo "screenshot: $file"
}
# The colour "r,g,b" of pixel ($2, $3) of picture $1.
pixel() { convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]' info:; }
# The number of distinct colours in a picture: a drawn picture has many, an empty window one.
colours() { convert "$1" -format %k info:; }
