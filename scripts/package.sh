#!/usr/bin/env bash
# Builds the Debian package of the reader with CPack and checks it with lintian:
#   bash scripts/package.sh      -> build-package/quran-reader_<version>-1_<arch>.deb
# It holds the programs, the demonstration installation (the first build of its sounds takes a
# few minutes; later ones only bring it up to date), the launcher quran-reader with its menu
# entry and icon, and the manual pages. Install it with `apt install ./build-package/<file>.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh package
# Debian's hardening flags (fortified functions, stack protector, read-only relocations).
eval "$(dpkg-buildflags --export=sh)"
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DQURAN_BUILD_TESTS=OFF
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB)
deb=$(ls -t build-package/quran-reader_*.deb | head -n1)
lintian --fail-on error "$deb"
echo "package: $deb"
