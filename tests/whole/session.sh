#!/bin/sh
# Runs a test program in a desktop session of its own and ends the session after it:
#   session.sh weston-x11|weston-headless|openbox PROGRAM [ARGUMENTS...]
# weston-x11 shows weston's output in a window on the X server ($DISPLAY), where XTest input
# reaches it; weston-headless needs no X server. The program is then a Wayland client of that
# weston, on a socket in a runtime directory of its own. openbox manages the X server itself.
set -eu
kind=$1
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorvik-session.XXXXXX")
chmod 700 "$scratch"
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits up to ten seconds for a condition; shows the server's log if it never holds.
await() {
    tries=0
    until eval "$1"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ]; then
            echo "session.sh: $kind did not start" >&2
            cat "$scratch/log" >&2
            exit 1
        fi
        sleep 0.1
    done
}

case $kind in
weston-x11 | weston-headless)
    socket=zorvik-wl-$$
    backend=${kind#weston-}-backend.so
    XDG_RUNTIME_DIR=$scratch weston --backend="$backend" --use-pixman --width=1024 \
        --height=768 --socket="$socket" --no-config --idle-time=0 >"$scratch/log" 2>&1 &
    server=$!
    await '[ -S "$scratch/$socket" ]'
    export XDG_RUNTIME_DIR="$scratch" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
    ;;
openbox)
    openbox --sm-disable >"$scratch/log" 2>&1 &
    server=$!
    await 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
    export QT_QPA_PLATFORM=xcb
    ;;
*)
    echo "session.sh: unknown session $kind" >&2
    exit 2
    ;;
esac
export ZORVIK_SESSION="$kind"
"$@"
