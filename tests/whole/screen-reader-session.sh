#!/bin/sh
# Runs a test program at a desktop of its own with the Orca screen reader listening:
#   screen-reader-session.sh orca PROGRAM [ARGUMENTS...]
# An X server of its own (Xvfb on a free display) with openbox, a session bus and the
# accessibility bus, PulseAudio with a null sink for speech-dispatcher's voice, and Orca writing
# what it speaks to its debug log, whose path the program finds in ZORVIK_ORCA_LOG. Nothing is
# shared with another copy running at the same time: Orca, which refuses to start beside
# another Orca of the same user, runs in a process namespace of its own.
# ZORVIK_KEEP_ORCA_LOG=FILE keeps a copy of Orca's whole log there.
set -eu
if [ "${1:-}" != orca ]; then
    echo "screen-reader-session.sh: the one session is orca" >&2
    exit 2
fi
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorvik-orca.XXXXXX")
chmod 700 "$scratch"
pids=
orca=
cleanup() {
    # Orca first, then the rest, the last started first. unshare ignores SIGTERM while its child
    # runs; its end takes the child, and with it the whole namespace, along.
    if [ -n "$orca" ]; then
        kill -KILL "$orca" 2>/dev/null || true
        wait "$orca" 2>/dev/null || true
    fi
    for pid in $pids; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -n "${ZORVIK_KEEP_ORCA_LOG:-}" ] && cp "$scratch/orca.log" "$ZORVIK_KEEP_ORCA_LOG" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits up to twenty seconds for `ready`; shows `log` and fails if it never is.
await() {
    ready=$1
    log=$2
    tries=0
    until eval "$ready"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 200 ]; then
            echo "screen-reader-session.sh: not ready: $ready" >&2
            cat "$log" >&2 || true
            exit 1
        fi
        sleep 0.1
    done
}

# Where everything keeps its state: nothing of the machine's user, nothing shared.
mkdir -p "$scratch/home" "$scratch/runtime" "$scratch/config/speech-dispatcher" \
    "$scratch/data" "$scratch/cache"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config" \
    XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache"
# Orca's and the program's words in English, whatever the machine's locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset LANGUAGE

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" \
    >"$scratch/xvfb.log" 2>&1 &
pids="$! $pids"
await '[ -s "$scratch/display" ]' "$scratch/xvfb.log"
display=$(cat "$scratch/display")
export DISPLAY=":$display"
unset WAYLAND_DISPLAY XAUTHORITY

openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
pids="$! $pids"
await 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' \
    "$scratch/openbox.log"

# The sound server that speech-dispatcher plays into; off the session bus, as in the sound tests.
DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" pulseaudio --daemonize=no -n \
    --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes --log-target=stderr \
    --log-level=error --load="module-null-sink sink_name=zorvik_speech" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$scratch/pulse" \
    >"$scratch/pulse.log" 2>&1 &
pids="$! $pids"
await '[ -S "$scratch/pulse" ]' "$scratch/pulse.log"
export PULSE_SERVER="unix:$scratch/pulse"

# speech-dispatcher, which Orca starts itself, with its dummy voice.
cat >"$scratch/config/speech-dispatcher/speechd.conf" <<EOF
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "pulse"
EOF

dbus-daemon --session --address="unix:path=$scratch/bus" --nofork --nopidfile \
    >"$scratch/dbus.log" 2>&1 &
pids="$! $pids"
await '[ -S "$scratch/bus" ]' "$scratch/dbus.log"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/bus"

/usr/libexec/at-spi-bus-launcher >"$scratch/at-spi.log" 2>&1 &
pids="$! $pids"
await 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1' "$scratch/at-spi.log"

# Orca in a process namespace of its own, where it sees no other Orca; as an ordinary user
# the namespace needs a user namespace of its own too.
namespace="--pid --fork --kill-child --mount-proc"
if [ "$(id -u)" -ne 0 ]; then
    namespace="--user --map-current-user $namespace"
fi
# In a chroot whose root is no mount point the namespace's mounts cannot be made private; the
# chroot's /proc then takes the new one, unless it would pass it on to other namespaces.
# shellcheck disable=SC2086 # options
if ! unshare $namespace true 2>/dev/null; then
    if awk '$5 == "/proc"' /proc/self/mountinfo | grep -q shared:; then
        echo "screen-reader-session.sh: no process namespace for Orca" >&2
        exit 1
    fi
    namespace="$namespace --propagation unchanged"
fi
# Orca writes its log through a buffer that it never flushes, but a line at a time to a
# terminal: its log goes to a terminal of script's, which writes each line to the file. script
# spins once its input ends, so its input is a pipe that stays open and silent.
# shellcheck disable=SC2086 # options
unshare $namespace sh -c '
    sleep infinity | script --quiet --flush --return \
        --command "orca --debug-file=/dev/stdout" "$0"' "$scratch/orca.log" \
    >"$scratch/orca.out" 2>&1 &
orca=$!
await 'grep -q "SPEECH OUTPUT" "$scratch/orca.log" 2>/dev/null' "$scratch/orca.out"

# In the sanitizer build the leak check follows allocations through Qt's own frames, so that
# lsan.supp can name the AT-SPI bridge's leak of key events.
if [ -n "${ZORVIK_SLOW_UNWIND:-}" ]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
fi
# Qt warns of every question Orca asks about a window that has just gone.
export QT_LOGGING_RULES="qt.accessibility.atspi.warning=false${QT_LOGGING_RULES:+;$QT_LOGGING_RULES}"
export ZORVIK_SESSION=orca ZORVIK_ORCA_LOG="$scratch/orca.log" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "screen-reader-session.sh: what Orca spoke:" >&2
    grep "SPEECH OUTPUT" "$scratch/orca.log" >&2 || true
fi
exit "$status"
