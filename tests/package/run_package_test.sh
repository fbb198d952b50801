#!/usr/bin/env bash
# The Debian package from end to end: built with CPack (the sounds of surahs 1 and 114 only, to
# be quick), checked by lintian and the validators, installed into a scratch root with dpkg --root,
# run there from / by a user who cannot write the installation folder (the launcher registers
# the alias; the reading window opens on the package's data; the translation prints), then
# removed and purged, which must leave nothing but the user's own settings.
#   run_package_test.sh --build <build dir> --work <scratch folder>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
while (($#)); do
    case $1 in
        --build) BUILD=$2 ;;
        --work) WORK=$2 ;;
        *) echo "run_package_test.sh: unknown argument $1" >&2; exit 2 ;;
    esac
    shift 2
done

if ((EUID != 0)); then
    echo "SKIP: installing into a scratch root with dpkg --root and running as another user need root"
    exit 77
fi
for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli man setpriv \
    rsvg-convert pulseaudio xvfb-run xdotool import convert compare; do
    command -v "$tool" >/dev/null || { echo "package test: $tool is missing (scripts/deps.sh test installs it)" >&2; exit 1; }
done

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
check() {
    local what=$1
    shift
    if "$@"; then ok "$what"; else fail "$what"; fi
}
# An expected failure: a known fault another change mends. When it no longer fails, the
# expectation is out of date and says so.
expect_fail() {
    local what=$1 why=$2
    shift 2
    if "$@"; then fail "XPASS: $what works now; drop the expectation ($why)"; else echo "XFAIL: $what ($why)"; fi
}

WORK=$(realpath -m "$WORK")
BUILD=$(realpath "$BUILD")
rm -rf "$WORK"
mkdir -p "$WORK"
chmod 755 "$WORK"

# --- Build -------------------------------------------------------------------------------------
echo "== building the package"
started=$SECONDS
if ! QURAN_PACKAGE_SOUNDS=1,114 cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/cpack" \
    >"$WORK/cpack.log" 2>&1; then
    cat "$WORK/cpack.log"
    echo "FAIL: cpack could not build the package" >&2
    exit 1
fi
deb=$(ls "$WORK"/cpack/quran-reader_*.deb 2>/dev/null | head -n1)
[[ -f $deb ]] || { echo "FAIL: no package in $WORK/cpack" >&2; exit 1; }
ok "built $(basename "$deb") ($(du -h "$deb" | cut -f1)) in $((SECONDS - started)) s"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6multimedia6 libqt6printsupport6 libjpeg62-turbo libsqlite3-0 libc6; do
    check "dpkg-shlibdeps found $lib" grep -q "$lib" <<<"$depends"
done
# The host has every dependency the scratch root lacks.
check "the dependencies are installed here" dpkg --dry-run -i "$deb" >/dev/null

lintian_out=$(lintian --fail-on error "$deb" 2>&1)
lintian_status=$?
echo "$lintian_out" | sed 's/^/  lintian: /'
check "lintian reports no error" test "$lintian_status" -eq 0

# --- Install into a scratch root ----------------------------------------------------------------
echo "== installing into a scratch root"
root=$WORK/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
: >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
# The scratch root has none of the libraries the package depends on: dpkg is told to go on,
# and says which it misses into the log.
dpkg_root() {
    dpkg --root="$root" --log="$WORK/dpkg.log" --force-depends "$@" >>"$WORK/dpkg-output.log" 2>&1 ||
        { cat "$WORK/dpkg-output.log"; return 1; }
}
check "dpkg --root installs it" dpkg_root -i "$deb"

app=$root/usr/lib/quran-reader
check "the launcher is on the search path as a link into the installation folder" \
    test "$(readlink "$root/usr/bin/quran-reader")" = ../lib/quran-reader/quran-reader
for program in Quran linkdb unlinkdb quran-data quran-reader; do
    check "$program is installed" test -x "$app/$program"
done
for entry in DB_ama Ara2 rus2 Translations doc; do
    check "$entry lies in /usr/share/quran-reader and is linked from the installation folder" \
        test -d "$root/usr/share/quran-reader/$entry" -a -L "$app/$entry"
done
check "the sounds of surahs 1 and 114 are there" \
    test -d "$app/Translations/Sound_aya/sora1" -a -d "$app/Translations/Sound_aya/sora114"
check "the find window's text index lies in /usr/share/quran-reader, beside the programs by a link" \
    test -s "$root/usr/share/quran-reader/quran-find.db" -a -L "$app/quran-find.db" -a -s "$app/quran-find.db"
check "no builder's stamps in the package" test ! -e "$root/usr/share/quran-reader/.quran-data-stamps"

desktop=$root/usr/share/applications/io.github.quranreader.quranreader.desktop
metainfo=$root/usr/share/metainfo/io.github.quranreader.quranreader.metainfo.xml
check "desktop-file-validate accepts the menu entry" desktop-file-validate "$desktop"
check "the menu entry starts the launcher" grep -qx 'Exec=quran-reader' "$desktop"
check "the menu entry names the icon" grep -qx 'Icon=quran-reader' "$desktop"
named_in() { grep -q "^Name\[$1\]=" "$desktop" && grep -q "^Comment\[$1\]=" "$desktop"; }
for lang in ar ru; do
    check "the menu entry has a name and a comment in $lang" named_in "$lang"
done
check "appstreamcli validates the metainfo" appstreamcli validate --no-net --pedantic "$metainfo"
for size in 16 22 24 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/quran-reader.png
    check "the ${size} px icon is a ${size} x ${size} picture" \
        test "$(identify -format %wx%h "$png" 2>/dev/null)" = "${size}x${size}"
done
svg=$root/usr/share/icons/hicolor/scalable/apps/quran-reader.svg
# The SVG drawn by an independent renderer (librsvg) looks like the 256 px picture.
rsvg-convert -w 256 -h 256 "$svg" -o "$WORK/icon-from-svg.png"
rmse=$(compare -metric RMSE "$WORK/icon-from-svg.png" \
    "$root/usr/share/icons/hicolor/256x256/apps/quran-reader.png" null: 2>&1 |
    sed -n 's/.*(\(.*\))/\1/p')
close_enough() { awk -v e="$1" 'BEGIN { exit !(e != "" && e < 0.05) }'; }
check "the scalable icon draws like the 256 px one (RMSE ${rmse:-none})" close_enough "$rmse"
for page in Quran linkdb unlinkdb quran-data quran-reader; do
    man_page=$root/usr/share/man/man1/$page.1.gz
    warnings=$(man --warnings -l "$man_page" 2>&1 >/dev/null)
    check "man --warnings has nothing to say about $page(1)" test -f "$man_page" -a -z "$warnings"
    [[ -z $warnings ]] || echo "$warnings"
done

# --- Run as a user who cannot write the installation folder -----------------------------------
echo "== running as an unprivileged user"
home=$WORK/home
mkdir -p "$home/runtime"
chown -R 65534:65534 "$home"
chmod 700 "$home/runtime"
as_user() {
    (cd / && setpriv --reuid=65534 --regid=65534 --clear-groups \
        env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_RUNTIME_DIR="$home/runtime" DISPLAY="${DISPLAY:-}" LANG=C.UTF-8 "$@")
}
launcher=$root/usr/bin/quran-reader
aliases=$home/config/QuranReader/aliases.conf
cannot_write() { ! as_user test -w "$1"; }
check "the user cannot write the installation folder" cannot_write "$app/DB_ama"
check "the user cannot write the tables" cannot_write "$app/DB_ama/Translations.db"

alias_path() { sed -n 's/^PATH=//p' "$aliases"; }
# From / with no alias: the launcher registers it and the reader prints a range as PDF; the
# file is taken relative to the caller's folder.
(cd "$home" && setpriv --reuid=65534 --regid=65534 --clear-groups env -i PATH=/usr/bin:/bin \
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" LANG=C.UTF-8 \
    "$launcher" --export-pdf an-nas.pdf --from 114:1 --to 114:6) >"$WORK/export.log" 2>&1
status=$?
cat "$WORK/export.log"
check "the launcher started from the user's folder exports a PDF (status $status)" test "$status" -eq 0
check "into the user's folder" test -s "$home/an-nas.pdf"
check "after registering the alias for the installation folder ($(alias_path))" \
    test "$(alias_path)" = "$app/DB_ama"
check "quietly" test "$(grep -c 'alias' "$WORK/export.log")" -eq 0

# An alias naming another folder is put right.
printf '[Trans_RUS]\nPATH=/elsewhere/DB_ama\nDEFAULT DRIVER=PARADOX\n' >"$aliases"
as_user "$launcher" --export-pdf "$home/again.pdf" --from 114:1 --to 114:2 >/dev/null 2>&1
check "an alias naming another folder is registered afresh" test "$(alias_path)" = "$app/DB_ama"
check "and the reader then prints" test -s "$home/again.pdf"

# The windows, on a virtual screen: the start window, the reading window in Arabic with the
# first ayah marked, and the print dialog's preview.
rm -f "$aliases"
# The user's own sound server, with a null sink for a sound card.
as_user pulseaudio -D --exit-idle-time=-1 -n --load=module-null-sink \
    --load=module-native-protocol-unix >/dev/null 2>&1 || echo "note: no sound server for the user"
shots=$WORK/screenshots
mkdir -p "$shots"
"$app/quran-data" lines "$app" >"$WORK/lines.txt" 2>/dev/null
export WORK shots home launcher app aliases
xvfb-run -a -s "-screen 0 1280x1024x24 -ac -noreset" bash "$here/windows.sh"
windows_status=$?
as_user pulseaudio -k >/dev/null 2>&1
check "the windows of the installed reader work" test "$windows_status" -eq 0

# --- Remove and purge ----------------------------------------------------------------------------
echo "== removing and purging"
check "dpkg --remove removes it" dpkg_root --remove quran-reader
check "dpkg --purge purges it" dpkg_root --purge quran-reader
left=$(cd "$root" && find . -mindepth 1 ! -path './var/lib/dpkg*' ! -path './var/log*' \
    ! -type d -print)
check "nothing of the package is left (${left:-nothing})" test -z "$left"
dirs=$(cd "$root" && find usr -mindepth 1 -type d 2>/dev/null)
check "nor any folder of it (${dirs:-none})" test -z "$dirs"
check "dpkg knows it no more" test -z "$(dpkg --root="$root" -l quran-reader 2>/dev/null | grep '^[a-z][a-z] ')"
check "the user's own settings stay" test -s "$aliases"

if ((failures)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
