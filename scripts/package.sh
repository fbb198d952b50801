#!/usr/bin/env bash
# Builds the Debian package of the reader with CPack and checks it with lintian:
#   bash scripts/package.sh      -> build-package/quran-reader_<version>-1_<arch>.deb
# It holds the programs, the demonstration installation (the first build of its sounds takes a
# few minutes; later ones only bring it up to date), the launcher quran-reader with its menu
# entry and icon, and the manual pages. Install it with `apt install ./build-package/<file>.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh package
# Debian's build flags with all hardening (fortified functions, stack protector, read-only
# relocations bound at start); CMake takes no CPPFLAGS, so they go with the compiler flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DQURAN_BUILD_TESTS=OFF \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB)
deb=$(ls -t build-package/quran-reader_*.deb | head -n1)
lintian --fail-on error "$deb"
echo "package: $deb"
