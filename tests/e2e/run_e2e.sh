#!/usr/bin/env bash
# Builds a small installation (every table, the sounds of a few surahs), registers its alias in
# a configuration folder of its own and runs the scenarios under Xvfb at 1280x1024x24.
#   run_e2e.sh --quran <Quran> --quran-data <quran-data> --linkdb <linkdb> --damage <e2e_damage>
#              --work <folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
while (($#)); do
    case $1 in
        --quran) QURAN=$2 ;;
        --quran-data) QURAN_DATA=$2 ;;
        --linkdb) LINKDB=$2 ;;
        --damage) E2E_DAMAGE=$2 ;;
        --work) WORK=$2 ;;
        *) echo "run_e2e.sh: unknown argument $1" >&2; exit 2 ;;
    esac
    shift 2
done
for tool in xvfb-run xdotool import convert pactl parec; do
    command -v $tool >/dev/null || { echo "e2e: $tool is missing (scripts/deps.sh test installs it)" >&2; exit 1; }
done

export E2E_WORK=$WORK
export E2E_INSTALL=$WORK/install
export E2E_SHOTS=$WORK/screenshots
export XDG_CONFIG_HOME=$WORK/config
export QURAN=$QURAN
export LINKDB=$LINKDB E2E_DAMAGE=$E2E_DAMAGE E2E_WORK=$WORK
mkdir -p "$E2E_INSTALL" "$E2E_SHOTS" "$XDG_CONFIG_HOME"
rm -f "$E2E_SHOTS"/*.png

# Only what changed is built again.
"$QURAN_DATA" build --sounds=1,98,114 "$E2E_INSTALL" >"$WORK/quran-data.log" 2>&1 ||
    { cat "$WORK/quran-data.log"; echo "e2e: the installation could not be built" >&2; exit 1; }
# Each scenario registers the alias again in a configuration folder of its own
# (fresh_config in lib.sh); this one serves the line table below.
(cd "$E2E_INSTALL" && QT_QPA_PLATFORM=offscreen "$LINKDB" --register)
# The line table, for clicks where an ayah is printed.
export E2E_LINES=$WORK/lines.txt
"$QURAN_DATA" lines "$E2E_INSTALL" >"$E2E_LINES" 2>/dev/null

# A sound server with a null sink, for the scenarios that recite.
source "$here/../../scripts/soundserver.sh"

unset QT_QPA_PLATFORM
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$here/scenarios.sh"
