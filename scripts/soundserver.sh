# Sourced by the scripts that run the reader without a desktop: a PulseAudio server with a null
# sink stands in for a sound card when no server answers. Exports XDG_RUNTIME_DIR, where the
# server and its clients meet.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/quran-runtime-$UID}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
if ! pactl info >/dev/null 2>&1; then
    pulseaudio -D --exit-idle-time=-1 -n --load=module-null-sink \
        --load=module-native-protocol-unix >/dev/null 2>&1 || echo "note: no sound server started"
fi
