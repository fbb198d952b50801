#!/usr/bin/env bash
# Builds everything, lays out the demonstration installation in install/ and runs the reader
# there. Without a display, the reader runs on a virtual screen and the screenshots it shows
# are saved under screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cmake --install build --prefix "$root/install"

cd "$root/install"
# The reader finds its tables through the database alias: register it for this folder.
./linkdb --register

if [[ -n "${DISPLAY:-}" ]]; then
    exec ./Quran
fi

mkdir -p "$root/screenshots"
export QURAN_SCREENSHOT_DIR="$root/screenshots"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    ./Quran & pid=$!
    for t in 3 8; do
        sleep $(( t == 3 ? 3 : 5 ))
        if ! kill -0 $pid 2>/dev/null; then echo "the reader ended before the screenshot at ${t}s"; break; fi
        shot="$QURAN_SCREENSHOT_DIR/reader-${t}s.png"
        import -window root "$shot" && echo "screenshot: $shot"
    done
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
'
