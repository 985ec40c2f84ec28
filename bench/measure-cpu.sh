#!/bin/bash
# The whole program's CPU in a level-1 game, side by side for several builds of it and KBounce:
#   bench/measure-cpu.sh [-r ROUNDS] [-s SECONDS] [-x SESSIONS] [-m MODES] NAME=PROGRAM...
# (SESSIONS "x11 bare wayland mutter" and MODES "0 1", 0 Software and 1 Open GL, unless told
# otherwise)
# for instance, with a build of an older commit made the same way (the release build) in a
# worktree of its own beside this one:
#   bench/measure-cpu.sh old=../old/build/release/stage/zorvik \
#       new=build/release/stage/zorvik
# This is a benchmark, not a test: it asserts nothing and prints its figures.
#
# Method. Everything runs on an Xvfb server of its own (xvfb-run), in three sessions: X11 with
# openbox as the window manager (x11), X11 with no window manager at all (bare), and Wayland
# with weston (its X11 backend, pixman, 60 Hz) as the compositor, the program its client. For each round, each session, each build and each
# display mode ("Software", "Open GL", chosen through scores.dat, sound off) the program is
# started in a scratch directory, and a new game is begun from the main menu with real keys
# (xdotool key --clearmodifiers alt+g, to the focused window). A second after the game appears,
# the program's CPU time (utime + stime of /proc/PID/stat, all its threads: "running"; of
# /proc/PID/task/PID/stat, the main thread alone: "main") and its wakeups (voluntary and
# involuntary context switches of all its threads, /proc/PID/task/*/status: "wakeups/s") are
# read over SECONDS (default 5; a level-1 game left alone lasts about 15 seconds); then the
# window is minimised (X11: the window manager iconifies it, or xdotool where none runs;
# Wayland: a click on the minimise button of Qt's title bar, found from weston's scene graph)
# and the CPU time is read over SECONDS again. In the openbox session KBounce (Debian's kbounce,
# where it is installed: the script says so when it is not) takes its turn beside the builds:
# started with a session bus of its own, a new game begun with Ctrl+N and left alone, it is
# measured the same way (its figures are under mode "-").
# On Wayland a further run of each build and mode counts, over SECONDS of a running game, the
# program's wl_surface.commit requests (WAYLAND_DEBUG=1 on its standard error) and weston's
# repaints (core_repaint_begin in weston's timeline, through weston-debug), and from the same
# log the time from each frame callback's done event to the next commit ("done-commit ms",
# median and 90th percentile). Where mutter is installed (it is not among the packages the
# scripts install), a fourth session has mutter (--nested, Wayland only) as the compositor with
# another client beside the game (weston-simple-shm): over SECONDS of a running game it counts
# the commits of both ("commits/s" and "beside/s"), which a compositor that repaints at its
# own rate keeps equal. The builds and the
# modes take turns within each round, so that other work on the machine falls on all of them
# alike; the figures printed are the medians over the rounds, with each build's ratio to the
# first one named.
set -euo pipefail
# The keys below are the English menu's, whatever the machine's language.
export LANGUAGE=en

rounds=3
seconds=5
sessions="x11 bare wayland mutter"
modes="0 1"
while getopts r:s:x:m: option; do
    case $option in
    r) rounds=$OPTARG ;;
    s) seconds=$OPTARG ;;
    x) sessions=$OPTARG ;;
    m) modes=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ]; then
    sed -n '2,8p' "$0" >&2
    exit 2
fi

if [ -z "${ZORVIK_MEASURE_INSIDE:-}" ]; then
    builds=()
    for build in "$@"; do
        name=${build%%=*}
        program=$(realpath "${build#*=}")
        [ -x "$program" ] || { echo "measure-cpu.sh: $program is no program" >&2; exit 2; }
        builds+=("$name=$program")
    done
    export ZORVIK_MEASURE_INSIDE=1 ZORVIK_MEASURE_ROUNDS=$rounds ZORVIK_MEASURE_SECONDS=$seconds \
        ZORVIK_MEASURE_SESSIONS=$sessions ZORVIK_MEASURE_MODES=$modes
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "${builds[@]}"
fi

rounds=$ZORVIK_MEASURE_ROUNDS
seconds=$ZORVIK_MEASURE_SECONDS
sessions=$ZORVIK_MEASURE_SESSIONS
modes=$ZORVIK_MEASURE_MODES
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorvik-measure.XXXXXX")
chmod 700 "$scratch"
results=$scratch/results
: >"$results"
session_pid=
program_pid=
beside_pid=
cleanup() {
    for pid in $program_pid $beside_pid $session_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ -f "$scratch/bus.pid" ]; then
        kill "$(cat "$scratch/bus.pid")" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
ticks_per_second=$(getconf CLK_TCK)

# scores.dat: the display mode, sound off, ten entries of 1000 points ("A").
write_scores() {
    local mode=$1 i
    {
        printf "\\x0$mode\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x0a\\x00\\x00\\x00"
        for i in 1 2 3 4 5 6 7 8 9 10; do
            printf '\x01A\xe8\x03\x00\x00'
        done
    } >"$2/scores.dat"
}

cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# Context switches of all the process's threads so far: each is a wakeup or a preemption.
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}

# The program's CPU over `seconds`, in per cent of one core.
measure_cpu() {
    local before after
    before=$(cpu_ticks "$program_pid")
    sleep "$seconds"
    after=$(cpu_ticks "$program_pid")
    awk -v d=$((after - before)) -v t="$ticks_per_second" -v s="$seconds" \
        'BEGIN { printf "%.1f", 100 * d / t / s }'
}

# The same over `seconds`, for a running game: "whole main wakeups/s".
measure_running() {
    local pid=$program_pid before after main_before main_after woken_before woken_after
    before=$(cpu_ticks "$pid")
    main_before=$(cpu_ticks "$pid/task/$pid")
    woken_before=$(switches "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    main_after=$(cpu_ticks "$pid/task/$pid")
    woken_after=$(switches "$pid")
    awk -v d=$((after - before)) -v m=$((main_after - main_before)) \
        -v w=$((woken_after - woken_before)) -v t="$ticks_per_second" -v s="$seconds" \
        'BEGIN { printf "%.1f %.1f %.0f", 100 * d / t / s, 100 * m / t / s, w / s }'
}

note_running() {
    local session=$1 name=$2 mode=$3 whole main woken
    read -r whole main woken <<<"$4"
    note "$session $name $mode running $whole"
    note "$session $name $mode main $main"
    note "$session $name $mode wakeups/s $woken"
}

# Waits up to ten seconds (or $2 tenths of a second) for the shell condition $1.
wait_for() {
    local tries=0
    until eval "$1"; do
        tries=$((tries + 1))
        if [ "$tries" -gt "${2:-100}" ]; then
            echo "measure-cpu.sh: gave up waiting for: $1" >&2
            return 1
        fi
        sleep 0.1
    done
}

# Starts the program in a scratch directory of its own, run_dir.
# Presses "New Game" in the main menu until condition $1 holds: a key pressed while the menu
# is still taking the focus can go astray.
begin_game() {
    local attempt
    for attempt in 1 2 3 4 5; do
        xdotool key --clearmodifiers alt+g
        if wait_for "$1" 30 2>/dev/null; then
            return 0
        fi
    done
    echo "measure-cpu.sh: no game began" >&2
    return 1
}

start_program() {
    local program=$1 mode=$2
    run_dir=$(mktemp -d "$scratch/run.XXXXXX")
    write_scores "$mode" "$run_dir"
    (cd "$run_dir" && exec "$program" 2>"$run_dir/stderr") &
    program_pid=$!
}

stop_program() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

note() {
    echo "$*" >>"$results"
    echo "$*" >&2
}

# --- X11 under openbox ---

start_openbox() {
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    session_pid=$!
    wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}

x11_sample() {
    local session=$1 name=$2 program=$3 mode=$4 window running minimised
    QT_QPA_PLATFORM=xcb start_program "$program" "$mode"
    wait_for 'xdotool search --name "^Zorvik$" >/dev/null 2>&1'
    activate "$(xdotool search --name "^Zorvik$" | head -n 1)"
    sleep 0.5
    begin_game 'xdotool search --name "^Zorvik : " >/dev/null 2>&1'
    window=$(xdotool search --name "^Zorvik : " | head -n 1)
    sleep 1
    running=$(measure_running)
    # Only a window manager iconifies a window.
    if [ "$session" = x11 ]; then
        xdotool windowminimize "$window"
        wait_for 'xdotool getwindowname '"$window"' | grep -q ": PAUSED$"'
        sleep 1
        minimised=$(measure_cpu)
    fi
    stop_program
    note_running "$session" "$name" "$mode" "$running"
    if [ "$session" = x11 ]; then
        note "$session $name $mode minimised $minimised"
    fi
}

# Gives `window` the keyboard: through the window manager, or where none runs by the pointer
# over it (the X server's focus follows the pointer then) and the focus set directly.
activate() {
    if ! timeout 2 xdotool windowactivate "$1" 2>/dev/null; then
        xdotool mousemove --window "$1" 50 50 2>/dev/null || true
        xdotool windowfocus "$1" 2>/dev/null || true
    fi
}

kbounce=$(PATH=$PATH:/usr/games command -v kbounce || true)

# KBounce with a session bus, a home and a runtime directory of its own, in a new game.
kbounce_sample() {
    local session=$1 bus window running
    run_dir=$(mktemp -d "$scratch/run.XXXXXX")
    dbus-daemon --session --fork --address="unix:path=$run_dir/bus" \
        --print-pid=3 3>"$run_dir/bus.pid" >/dev/null
    bus=$(cat "$run_dir/bus.pid")
    (cd "$run_dir" && HOME=$run_dir XDG_CONFIG_HOME=$run_dir/config XDG_DATA_HOME=$run_dir/data \
        XDG_RUNTIME_DIR=$run_dir DBUS_SESSION_BUS_ADDRESS=unix:path=$run_dir/bus \
        exec "$kbounce" 2>"$run_dir/stderr") &
    program_pid=$!
    wait_for 'xdotool search --pid '"$program_pid"' --name "^KBounce" >/dev/null 2>&1'
    window=$(xdotool search --pid "$program_pid" --name "^KBounce" | head -n 1)
    activate "$window"
    sleep 1
    xdotool key --clearmodifiers ctrl+n
    sleep 1
    running=$(measure_running)
    stop_program
    kill "$bus" 2>/dev/null || true
    note_running "$session" kbounce - "$running"
}

# --- Wayland under weston ---

start_weston() {
    export XDG_RUNTIME_DIR=$scratch/runtime WAYLAND_DISPLAY=zorvik-measure-$$
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 \
        --socket="$WAYLAND_DISPLAY" --no-config --idle-time=0 --debug \
        >"$scratch/weston.log" 2>&1 &
    session_pid=$!
    wait_for '[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]'
    sleep 1
    # Keys go to the X window under the pointer: weston's output.
    xdotool mousemove 500 400
}

scene_graph() {
    timeout 2 weston-debug scene-graph 2>/dev/null || true
}

# The game window's view in weston's scene graph: "left top right bottom".
game_view() {
    scene_graph | awk '/top-level window .Zorvik : / { found = 1; next }
        found && /position:/ { gsub(/[(),>-]/, " "); print $2, $3, $4, $5; exit }'
}

wayland_enter_game() {
    wait_for 'scene_graph | grep -q "top-level window .Zorvik. "'
    sleep 0.5
    begin_game '[ -n "$(game_view)" ]'
}

wayland_sample() {
    local name=$1 program=$2 mode=$3 view left top right bottom running minimised
    QT_QPA_PLATFORM=wayland start_program "$program" "$mode"
    wayland_enter_game
    sleep 1
    running=$(measure_running)
    # Qt's title bar: the minimise button is 18 pixels wide, its right edge 72 - 18 pixels
    # left of the window's right edge, in the middle of the title bar's 30 pixels.
    read -r left top right bottom <<<"$(game_view)"
    xdotool mousemove 1200 1000 sleep 0.1 mousemove $((right - 63)) $((top + 15)) sleep 0.2 click 1
    # Hidden: weston shows the window no more, or its caption says the game is paused.
    wait_for '! scene_graph | grep -q "top-level window .Zorvik : [0-9-]* . of"'
    sleep 1
    minimised=$(measure_cpu)
    stop_program
    note_running wayland "$name" "$mode" "$running"
    note "wayland $name $mode minimised $minimised"
}

wayland_rates() {
    local name=$1 program=$2 mode=$3 dir commits_before commits_after timeline
    WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland start_program "$program" "$mode"
    dir=$run_dir
    wayland_enter_game
    sleep 1
    timeline=$dir/timeline
    commits_before=$(grep -c 'wl_surface[@#][0-9]*\.commit()' "$dir/stderr" || true)
    weston-debug timeline >"$timeline" 2>/dev/null &
    local watcher=$!
    sleep "$seconds"
    commits_after=$(grep -c 'wl_surface[@#][0-9]*\.commit()' "$dir/stderr" || true)
    kill "$watcher" 2>/dev/null || true
    wait "$watcher" 2>/dev/null || true
    stop_program
    local repaints delays
    repaints=$(grep -o '"N":"core_repaint_begin"' "$timeline" | wc -l)
    # From each frame callback's done to the next commit, over the measured stretch.
    # Each line begins with its time in milliseconds, "[ 492140.911]", padded to seven digits.
    delays=$(awk -v skip="$commits_before" -v last="$commits_after" '
        function stamp(    t) { t = $0; sub(/^\[ */, "", t); return t + 0 }
        /wl_surface[@#][0-9]*\.commit\(\)/ {
            commits++
            if (commits > skip && commits <= last && done != "") {
                printf "%.3f\n", stamp() - done
                done = ""
            }
        }
        /wl_callback[@#][0-9]*\.done\(/ && !/-> / { done = stamp() }
    ' "$dir/stderr" | sort -n | awk '{ v[NR] = $1 } END {
        if (NR) printf "%.2f %.2f", v[int((NR + 1) / 2)], v[int(0.9 * NR + 0.5)]; else print "0 0" }')
    note "wayland $name $mode commits/s $(awk -v c=$((commits_after - commits_before)) \
        -v s="$seconds" 'BEGIN { printf "%.1f", c / s }')"
    note "wayland $name $mode repaints/s $(awk -v r="$repaints" -v s="$seconds" \
        'BEGIN { printf "%.1f", r / s }')"
    note "wayland $name $mode commits/repaint $(awk -v c=$((commits_after - commits_before)) \
        -v r="$repaints" 'BEGIN { printf "%.2f", r ? c / r : 0 }')"
    note "wayland $name $mode done-commit-ms-median ${delays% *}"
    note "wayland $name $mode done-commit-ms-p90 ${delays#* }"
}

# --- Wayland under mutter, beside another client ---

start_mutter() {
    export XDG_RUNTIME_DIR=$scratch/runtime WAYLAND_DISPLAY=zorvik-measure-$$
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    # mutter and its clients share a session bus of their own.
    dbus-daemon --session --fork --address="unix:path=$XDG_RUNTIME_DIR/bus" \
        --print-pid=3 3>"$scratch/bus.pid" >/dev/null
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
    mutter --nested --wayland --no-x11 --wayland-display="$WAYLAND_DISPLAY" \
        >"$scratch/mutter.log" 2>&1 &
    session_pid=$!
    wait_for '[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]'
    sleep 1
    WAYLAND_DEBUG=1 weston-simple-shm >/dev/null 2>"$scratch/beside.log" &
    beside_pid=$!
    sleep 1
}

stop_mutter() {
    kill "$beside_pid" 2>/dev/null || true
    wait "$beside_pid" 2>/dev/null || true
    stop_session
    kill "$(cat "$scratch/bus.pid")" 2>/dev/null || true
}

commits_in() {
    grep -c 'wl_surface[@#][0-9]*\.commit()' "$1" || true
}

mutter_rates() {
    local name=$1 program=$2 mode=$3 dir game_before game_after beside_before beside_after
    WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland start_program "$program" "$mode"
    dir=$run_dir
    wait_for 'grep -q "set_title(\"Zorvik\")" "$dir/stderr"'
    sleep 2
    # Keys go to mutter's window on the X server, the one under the pointer (the X server's focus
    # follows the pointer with no window manager), and from there to the focused client.
    xdotool mousemove 300 300
    begin_game 'grep -q "set_title(\"Zorvik : " "$dir/stderr"'
    sleep 1
    game_before=$(commits_in "$dir/stderr")
    beside_before=$(commits_in "$scratch/beside.log")
    sleep "$seconds"
    game_after=$(commits_in "$dir/stderr")
    beside_after=$(commits_in "$scratch/beside.log")
    stop_program
    note "mutter $name $mode commits/s $(awk -v c=$((game_after - game_before)) -v s="$seconds" \
        'BEGIN { printf "%.1f", c / s }')"
    note "mutter $name $mode beside/s $(awk -v c=$((beside_after - beside_before)) \
        -v s="$seconds" 'BEGIN { printf "%.1f", c / s }')"
}

stop_session() {
    kill "$session_pid" 2>/dev/null || true
    wait "$session_pid" 2>/dev/null || true
    session_pid=
}

mutter=$(command -v mutter || true)
if [ -z "$mutter" ]; then
    echo "measure-cpu.sh: mutter is not installed: no session under mutter" >&2
fi
if [ -z "$kbounce" ]; then
    echo "measure-cpu.sh: KBounce is not installed (Debian's kbounce): measured without it" >&2
fi

# Each X11 session: the builds in each mode; under openbox KBounce after the first mode's (with
# no window manager its new game never starts).
x11_round() {
    local session=$1 mode build first=1
    for mode in $modes; do
        for build in "${builds[@]}"; do
            x11_sample "$session" "${build%%=*}" "${build#*=}" "$mode"
        done
        if [ -n "$first" ] && [ -n "$kbounce" ] && [ "$session" = x11 ]; then
            kbounce_sample "$session"
        fi
        first=
    done
}
builds=("$@")

for round in $(seq "$rounds"); do
    echo "round $round of $rounds" >&2
    case " $sessions " in *" x11 "*)
        start_openbox
        x11_round x11
        stop_session
        ;;
    esac
    case " $sessions " in *" bare "*)
        x11_round bare
        ;;
    esac
    case " $sessions " in *" mutter "*)
        if [ -n "$mutter" ]; then
            start_mutter
            for mode in $modes; do
                for build in "$@"; do
                    mutter_rates "${build%%=*}" "${build#*=}" "$mode"
                done
            done
            stop_mutter
        fi
        ;;
    esac
    case " $sessions " in *" wayland "*)
        start_weston
        for mode in $modes; do
            for build in "$@"; do
                wayland_sample "${build%%=*}" "${build#*=}" "$mode"
                wayland_rates "${build%%=*}" "${build#*=}" "$mode"
            done
        done
        stop_session
        ;;
    esac
done

# Medians over the rounds, and each build's ratio to the first one named.
first=${1%%=*}
echo
echo "Medians of $rounds rounds of $seconds s; mode 0 Software, 1 Open GL, - KBounce; CPU in % of"
echo "one core; ratio to the first build named, and for running, main and wakeups/s under openbox"
echo "to KBounce's"
sort -k1,1 -k3,3n -k4,4 -k2,2 "$results" | awk -v first="$first" '
    {
        key = $1 " " $3 " " $4 " " $2
        if (!(key in values)) order[++n] = key
        values[key] = values[key] " " $5
    }
    function median(list,    n, a, i, j, t) {
        n = split(list, a, " ")
        for (i = 1; i <= n; i++)
            for (j = i + 1; j <= n; j++)
                if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END {
        printf "%-8s %-5s %-22s %-10s %8s %8s %8s\n", "session", "mode", "figure", "build",
            "median", "ratio", "/kbounce"
        for (i = 1; i <= n; i++) {
            split(order[i], k, " ")
            m = median(values[order[i]])
            base = median(values[k[1] " " k[2] " " k[3] " " first])
            ratio = base > 0 && k[2] != "-" ? sprintf("%.2f", m / base) : "-"
            against = "-"
            if ((k[1] " - " k[3] " kbounce") in values && k[2] != "-") {
                kb = median(values[k[1] " - " k[3] " kbounce"])
                if (kb > 0) against = sprintf("%.2f", m / kb)
            }
            printf "%-8s %-5s %-22s %-10s %8.2f %8s %8s\n", k[1], k[2], k[3], k[4], m, ratio,
                against
        }
    }'
