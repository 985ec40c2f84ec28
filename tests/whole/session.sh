#!/bin/sh
# Runs a test program in a desktop session of its own and ends the session after it:
#   session.sh weston-x11|weston-headless|sway|mutter|openbox PROGRAM [ARGUMENTS...]
# weston-x11 shows weston's output in a window on the X server ($DISPLAY), where XTest input
# reaches it; weston-headless needs no X server. The program is then a Wayland client of that
# weston, on a socket in a runtime directory of its own. sway, which refuses to run as root, runs
# as the user nobody when started by root, with its output a window on the X server; the program, a client of it, finds
# its IPC socket in SWAYSOCK. mutter runs as GNOME's compositor does, with an XWayland of its own
# and its output a window on the X server; the program stays on that X server and finds
# mutter's Wayland socket in WAYLAND_DISPLAY, XWayland's display and key in
# ZORVIK_XWAYLAND_DISPLAY and ZORVIK_XWAYLAND_AUTHORITY. openbox manages the X server itself.
set -eu
kind=$1
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorvik-session.XXXXXX")
chmod 700 "$scratch"
server=
bus=
user_dir=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    if [ -n "$bus" ]; then
        kill "$bus" 2>/dev/null || true
    fi
    rm -rf "$scratch"
    if [ -n "$user_dir" ]; then
        rm -rf "$user_dir"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Starts the server (the function `launch`) and waits up to ten seconds for `ready`. A server
# that exits before it is ready, as one connecting while the X server resets may, is started
# again, three times at the most; the last log is shown if it never gets ready.
start() {
    ready=$1
    attempt=1
    launch
    tries=0
    until eval "$ready"; do
        if ! kill -0 "$server" 2>/dev/null && [ "$attempt" -lt 3 ]; then
            attempt=$((attempt + 1))
            sleep 0.2
            launch
        fi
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
    launch() {
        XDG_RUNTIME_DIR=$scratch weston --backend="$backend" --use-pixman --width=1024 \
            --height=768 --socket="$socket" --no-config --idle-time=0 >"$scratch/log" 2>&1 &
        server=$!
    }
    start '[ -S "$scratch/$socket" ]'
    export XDG_RUNTIME_DIR="$scratch" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
    ;;
sway)
    # A runtime directory of the user's own, holding its key to the X server and its
    # configuration: no X11 clients, a plain background.
    as_user=
    if [ "$(id -u)" -eq 0 ]; then
        as_user="runuser -u nobody --"
    fi
    user_dir=$(mktemp -d "${TMPDIR:-/tmp}/zorvik-sway.XXXXXX")
    : >"$user_dir/xauth"
    if [ -n "${XAUTHORITY:-}" ]; then
        xauth -f "$XAUTHORITY" nextract - "$DISPLAY" | xauth -f "$user_dir/xauth" nmerge -
    fi
    printf 'xwayland disable\noutput * bg #204060 solid_color\n' >"$user_dir/config"
    if [ -n "$as_user" ]; then
        chown -R nobody "$user_dir"
    fi
    chmod 700 "$user_dir"
    launch() {
        $as_user env -i HOME="$user_dir" XDG_RUNTIME_DIR="$user_dir" \
            DISPLAY="$DISPLAY" XAUTHORITY="$user_dir/xauth" WLR_BACKENDS=x11 \
            WLR_RENDERER=pixman sway -c "$user_dir/config" >"$scratch/log" 2>&1 &
        server=$!
    }
    start 'ls "$user_dir"/wayland-* "$user_dir"/sway-ipc.*.sock >/dev/null 2>&1'
    for socket in "$user_dir"/wayland-*; do
        case $socket in *.lock) ;; *) break ;; esac
    done
    # An absolute WAYLAND_DISPLAY: the program keeps a runtime directory of its own.
    export XDG_RUNTIME_DIR="$scratch" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
    set -- "$user_dir"/sway-ipc.*.sock "$@"
    export SWAYSOCK="$1"
    shift
    ;;
mutter)
    # A home, a session bus (mutter needs one) and settings of its own: not the desktop's
    # that the machine may have. mutter picks XWayland's display and key itself and hands
    # them to the command it runs, which writes them down and stays while mutter runs.
    mkdir -m 700 "$scratch/home"
    dbus-daemon --session --fork --address="unix:path=$scratch/bus" --print-pid=3 \
        3>"$scratch/bus.pid" >/dev/null
    bus=$(cat "$scratch/bus.pid")
    socket=zorvik-wl-$$
    launch() {
        rm -f "$scratch/xwayland"
        env -i PATH="$PATH" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch" \
            DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/bus" GSETTINGS_BACKEND=memory \
            DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" \
            mutter --nested --wayland --wayland-display="$socket" -- sh -c \
            'printf "%s\n%s\n" "$DISPLAY" "$XAUTHORITY" >"$0.new" && mv "$0.new" "$0" &&
             while kill -0 "$PPID" 2>/dev/null; do sleep 1; done' "$scratch/xwayland" \
            >"$scratch/log" 2>&1 &
        server=$!
    }
    start '[ -s "$scratch/xwayland" ] && [ -S "$scratch/$socket" ]'
    ZORVIK_XWAYLAND_DISPLAY=$(sed -n 1p "$scratch/xwayland")
    ZORVIK_XWAYLAND_AUTHORITY=$(sed -n 2p "$scratch/xwayland")
    export XDG_RUNTIME_DIR="$scratch" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=xcb \
        ZORVIK_XWAYLAND_DISPLAY ZORVIK_XWAYLAND_AUTHORITY
    ;;
openbox)
    launch() {
        openbox --sm-disable >"$scratch/log" 2>&1 &
        server=$!
    }
    start 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
    export QT_QPA_PLATFORM=xcb
    ;;
*)
    echo "session.sh: unknown session $kind" >&2
    exit 2
    ;;
esac
export ZORVIK_SESSION="$kind"
"$@"
