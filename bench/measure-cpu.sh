#!/bin/bash
# The whole program's CPU in a level-1 game, side by side for several builds of it:
#   bench/measure-cpu.sh [-r ROUNDS] [-s SECONDS] [-x SESSIONS] [-m MODES] NAME=PROGRAM...
# (SESSIONS "x11 wayland" and MODES "0 1", 0 Software and 1 Open GL, unless told otherwise)
# for instance, with a build of an older commit made the same way (the release build) in a
# worktree of its own beside this one:
#   bench/measure-cpu.sh old=../old/build/release/stage/zorvik \
#       new=build/release/stage/zorvik
# This is a benchmark, not a test: it asserts nothing and prints its figures.
#
# Method. Everything runs on an Xvfb server of its own (xvfb-run), in two sessions: X11 with
# openbox as the window manager, and Wayland with weston (its X11 backend, pixman, 60 Hz) as
# the compositor, the program its client. For each round, each session, each build and each
# display mode ("Software", "Open GL", chosen through scores.dat, sound off) the program is
# started in a scratch directory, and a new game is begun from the main menu with real keys
# (xdotool key --clearmodifiers alt+g, to the focused window). A second after the game appears,
# the program's CPU time (utime + stime of /proc/PID/stat, all its threads) is read over
# SECONDS (default 5; a level-1 game left alone lasts about 15 seconds); then the window is
# minimised (X11: the window manager iconifies it; Wayland: a click on the minimise button of
# Qt's title bar, found from weston's scene graph) and the CPU time is read over SECONDS again.
# On Wayland a further run of each build and mode counts, over SECONDS of a running game, the
# program's wl_surface.commit requests (WAYLAND_DEBUG=1 on its standard error) and weston's
# repaints (core_repaint_begin in weston's timeline, through weston-debug). The builds and the
# modes take turns within each round, so that other work on the machine falls on all of them
# alike; the figures printed are the medians over the rounds, with each build's ratio to the
# first one named.
set -euo pipefail
# The keys below are the English menu's, whatever the machine's language.
export LANGUAGE=en

rounds=3
seconds=5
sessions="x11 wayland"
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
cleanup() {
    for pid in $program_pid $session_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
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

# The program's CPU over `seconds`, in per cent of one core.
measure_cpu() {
    local before after
    before=$(cpu_ticks "$program_pid")
    sleep "$seconds"
    after=$(cpu_ticks "$program_pid")
    awk -v d=$((after - before)) -v t="$ticks_per_second" -v s="$seconds" \
        'BEGIN { printf "%.1f", 100 * d / t / s }'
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
    local name=$1 program=$2 mode=$3 window running minimised
    QT_QPA_PLATFORM=xcb start_program "$program" "$mode"
    wait_for 'xdotool search --name "^Zorvik$" >/dev/null 2>&1'
    timeout 2 xdotool windowactivate "$(xdotool search --name "^Zorvik$" | head -n 1)" \
        2>/dev/null || true
    sleep 0.5
    begin_game 'xdotool search --name "^Zorvik : " >/dev/null 2>&1'
    window=$(xdotool search --name "^Zorvik : " | head -n 1)
    sleep 1
    running=$(measure_cpu)
    xdotool windowminimize "$window"
    wait_for 'xdotool getwindowname '"$window"' | grep -q ": PAUSED$"'
    sleep 1
    minimised=$(measure_cpu)
    stop_program
    note "x11 $name $mode running $running"
    note "x11 $name $mode minimised $minimised"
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
    running=$(measure_cpu)
    # Qt's title bar: the minimise button is 18 pixels wide, its right edge 72 - 18 pixels
    # left of the window's right edge, in the middle of the title bar's 30 pixels.
    read -r left top right bottom <<<"$(game_view)"
    xdotool mousemove 1200 1000 sleep 0.1 mousemove $((right - 63)) $((top + 15)) sleep 0.2 click 1
    # Hidden: weston shows the window no more, or its caption says the game is paused.
    wait_for '! scene_graph | grep -q "top-level window .Zorvik : [0-9-]* . of"'
    sleep 1
    minimised=$(measure_cpu)
    stop_program
    note "wayland $name $mode running $running"
    note "wayland $name $mode minimised $minimised"
}

wayland_rates() {
    local name=$1 program=$2 mode=$3 dir commits_before commits_after timeline
    WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland start_program "$program" "$mode"
    dir=$run_dir
    wayland_enter_game
    sleep 1
    timeline=$dir/timeline
    commits_before=$(grep -c 'wl_surface@[0-9]*\.commit()' "$dir/stderr" || true)
    weston-debug timeline >"$timeline" 2>/dev/null &
    local watcher=$!
    sleep "$seconds"
    commits_after=$(grep -c 'wl_surface@[0-9]*\.commit()' "$dir/stderr" || true)
    kill "$watcher" 2>/dev/null || true
    wait "$watcher" 2>/dev/null || true
    stop_program
    local repaints
    repaints=$(grep -o '"N":"core_repaint_begin"' "$timeline" | wc -l)
    note "wayland $name $mode commits/s $(awk -v c=$((commits_after - commits_before)) \
        -v s="$seconds" 'BEGIN { printf "%.1f", c / s }')"
    note "wayland $name $mode repaints/s $(awk -v r="$repaints" -v s="$seconds" \
        'BEGIN { printf "%.1f", r / s }')"
    note "wayland $name $mode commits/repaint $(awk -v c=$((commits_after - commits_before)) \
        -v r="$repaints" 'BEGIN { printf "%.2f", r ? c / r : 0 }')"
}

stop_session() {
    kill "$session_pid" 2>/dev/null || true
    wait "$session_pid" 2>/dev/null || true
    session_pid=
}

for round in $(seq "$rounds"); do
    echo "round $round of $rounds" >&2
    case " $sessions " in *" x11 "*)
        start_openbox
        for mode in $modes; do
            for build in "$@"; do
                x11_sample "${build%%=*}" "${build#*=}" "$mode"
            done
        done
        stop_session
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
echo "Medians of $rounds rounds of $seconds s; mode 0 Software, 1 Open GL; CPU in % of one core"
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
        printf "%-8s %-5s %-16s %-10s %8s %8s\n", "session", "mode", "figure", "build",
            "median", "ratio"
        for (i = 1; i <= n; i++) {
            split(order[i], k, " ")
            m = median(values[order[i]])
            base = median(values[k[1] " " k[2] " " k[3] " " first])
            ratio = base > 0 ? sprintf("%.2f", m / base) : "-"
            printf "%-8s %-5s %-16s %-10s %8.2f %8s\n", k[1], k[2], k[3], k[4], m, ratio
        }
    }'
