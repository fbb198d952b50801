#!/usr/bin/env bash
# Installs what building, running and testing the reader needs on Debian 12, asking apt for
# a package list only when something is missing, and the npm inputs of the installation
# builder. Usage: scripts/deps.sh [run|test|package]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    # build
    cmake ninja-build g++ pkg-config qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins
    libjpeg62-turbo-dev libsqlite3-dev libgl-dev libxcb1-dev
    # time-stretching of the recitation (a slower or faster reciter at the same pitch)
    libsoundtouch-dev
    # inputs of the installation builder
    fonts-hosny-amiri fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 espeak-ng lame
    binutils-mingw-w64-x86-64
    # running without a screen: a virtual display, screenshots and a sound server with a null sink
    xvfb xauth imagemagick pulseaudio pulseaudio-utils
    # Qt's own dialogs in Russian
    qt6-translations-l10n
)
if [[ "${1:-run}" == test ]]; then
    packages+=(
        # independent writer of fixture tables, benchmarks, the fuzz build, report checks and
        # the clicks of the end-to-end scenarios
        pxlib-dev libbenchmark-dev clang libclang-rt-14-dev poppler-utils xdotool
        # the Debian package's test: building it, its validators and the manual pages' check
        dpkg-dev lintian desktop-file-utils appstream man-db groff-base librsvg2-bin
        # the windows read and pressed through the accessibility bus, as a screen reader does
        python3-pyatspi at-spi2-core
        # a small window manager: the keyboard scenarios run with and without one
        openbox
    )
fi
if [[ "${1:-run}" == package ]]; then
    packages+=(
        # CPack's Debian generator finds the dependencies with dpkg-shlibdeps; lintian checks
        # the package
        dpkg-dev lintian
    )
fi

missing=()
# npm may come with another build of Node.js than Debian's; ask for Debian's only when absent.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The Quran text and translation (npm package quran-json) and the Mushaf page of every ayah
# (quran-meta), pinned by inputs/package-lock.json.
if [[ ! -d inputs/node_modules/quran-json || ! -d inputs/node_modules/quran-meta ]]; then
    (cd inputs && npm ci --no-audit --no-fund --loglevel=error)
fi
