#!/usr/bin/env bash
# Builds the reader and its tools, lays out the demonstration installation in install/ and runs
# the reader there. Only what running needs is built (no tests, benchmarks or fuzzers), so this
# works as the first command on a fresh machine. Without a display, the reader runs on a virtual
# screen with a sound server of its own, and screenshots of it are saved under screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQURAN_BUILD_TESTS=OFF
cmake --build build -j"$(nproc)"
cmake --install build --prefix "$root/install"

cd "$root/install"
# The reader finds its tables through the database alias: register it for this folder.
./linkdb --register

if [[ -n "${DISPLAY:-}" ]]; then
    exec ./Quran
fi

# Recitation needs a sound server; a null sink stands in for a sound card.
source "$root/scripts/soundserver.sh"

mkdir -p "$root/screenshots"
export QURAN_SCREENSHOT_DIR="$root/screenshots"
# The start window slides in for about ten seconds, fades out for ten more and then opens the
# reading window in Arabic by itself: page 1 with its first ayah marked and its translation.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
    ./Quran & pid=$!
    previous=0
    for t in 3 12 26; do
        sleep $(( t - previous )); previous=$t
        if ! kill -0 $pid 2>/dev/null; then echo "the reader ended before the screenshot at ${t}s"; break; fi
        case $t in
            3) what=start-window-sliding ;;
            12) what=start-window-centred ;;
            *) what=reading-window ;;
        esac
        shot="$QURAN_SCREENSHOT_DIR/${what}.png"
        import -window root "$shot" && echo "screenshot: $shot"
    done
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
'
