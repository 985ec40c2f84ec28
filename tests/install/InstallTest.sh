#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks the desktop entry and the AppStream metadata
# with their validators, and starts the installed game from its desktop entry's Exec, as a
# player's desktop would: from an unrelated directory with a fresh HOME, on the X server in
# DISPLAY, quitting through the main menu. Then once with XDG_DATA_HOME set, once with a
# data directory that cannot be made, and once with a data directory holding the player's own
# help page, sound and "audio" link, which stay as they are.
#   InstallTest.sh BUILD_DIR DESKTOP_ID ICON_SIZE...
set -euo pipefail
build=$1
id=$2
icon_sizes=("${@:3}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() {
    echo "InstallTest: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop_file=$prefix/share/applications/$id.desktop
# The validator exits 0 on warnings too: any output counts.
report=$(desktop-file-validate "$desktop_file" 2>&1) || fail "desktop-file-validate: $report"
[[ -z "$report" ]] || fail "desktop-file-validate: $report"
# AppStream 1.0 (Debian 13) asks for a homepage, which the project does not have yet: that one
# check is passed by name, every other still fails. 0.16 (Debian 12) neither asks nor knows it.
appstream_overrides=()
if [[ $(appstreamcli --version) =~ ([0-9]+)\.[0-9]+ ]] && ((BASH_REMATCH[1] >= 1)); then
    appstream_overrides=(--override=url-homepage-missing=info)
fi
metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "${appstream_overrides[@]}" "$metainfo" >/dev/null ||
    fail "appstreamcli rejects the metainfo"
# Both in every language the game speaks, its name in none: it is a name.
languages=${ZORVIK_LANGUAGES:?the languages the game speaks, "de,es"}
for language in ${languages//,/ }; do
    for key in GenericName Comment Keywords; do
        grep -q "^$key\[$language\]=." "$desktop_file" || fail "no $key[$language]"
    done
    for element in summary p; do
        grep -q "<$element xml:lang=\"$language\">" "$metainfo" || fail "no $element in $language"
    done
done
# The manual page and the help page in every language, each saying it is in it.
for language in ${languages//,/ }; do
    page=$prefix/share/man/$language/man6/zorvik.6.gz
    [[ -f $page ]] || fail "no manual page in $language"
    rendered=$(MANWIDTH=80 man -l "$page" 2>&1) || fail "man cannot show the $language page"
    [[ -n $rendered ]] || fail "the $language manual page is empty"
    grep -q "<html lang=\"$language\"" "$prefix/share/zorvik/help.$language.htm" ||
        fail "no help page in $language"
done
! grep -q '^Name\[' "$desktop_file" || fail "the name is translated"
! grep -q '<name xml:lang' "$metainfo" || fail "the name is translated in the metainfo"
for size in "${icon_sizes[@]}"; do
    [[ -f $prefix/share/icons/hicolor/${size}x${size}/apps/$id.png ]] || fail "no ${size}px icon"
done
[[ -f $prefix/share/icons/hicolor/scalable/apps/$id.svg ]] || fail "no scalable icon"

# The command as the desktop runs it: the Exec words, split without a shell.
exec_line=$(sed -n 's/^Exec=//p' "$desktop_file")
read -r -a command <<<"$exec_line"
[[ ${command[0]} == zorvik ]] || fail "Exec starts with ${command[0]}"

# Starts the installed game in START with the environment given (env arguments), waits for its
# first window, sends KEY to the focused window and waits for the end; sets $status and $stderr.
run_game() {
    local start=$1 key=$2
    shift 2
    mkdir -p "$start"
    # In English, whatever the machine's language: the keys are the English menu's.
    (cd "$start" && exec env "$@" LANGUAGE=en PATH="$prefix/bin:$PATH" "${command[@]}") \
        2>"$work/stderr" &
    local pid=$!
    if ! timeout 30 xdotool search --sync --onlyvisible --name '^Zorvik$' >/dev/null; then
        kill "$pid" 2>/dev/null || true
        fail "no window came up: $(cat "$work/stderr")"
    fi
    # Keys go to the focused window: wait until it is the game's.
    local tries=0
    until [[ $(xdotool getwindowfocus getwindowname 2>/dev/null) == Zorvik ]]; do
        ((++tries < 200)) || fail "the game's window never took the focus"
        sleep 0.05
    done
    xdotool key --clearmodifiers "$key"
    status=0
    timeout 30 tail --pid="$pid" -f /dev/null || fail "the game did not end after $key"
    wait "$pid" || status=$?
    stderr=$(cat "$work/stderr")
}

expect_played_in() {
    local data=$1 start=$2
    ((status == 0)) || fail "exit status $status: $stderr"
    [[ -f $data/scores.dat ]] || fail "no scores.dat in $data"
    [[ $(stat -c %s "$data/scores.dat") -eq 122 ]] || fail "scores.dat is not the default table"
    [[ $(readlink -f "$data/help.htm") == $(readlink -f "$prefix/share/zorvik/help.htm") ]] ||
        fail "help.htm is not the installed one"
    for language in ${languages//,/ }; do
        [[ $(readlink -f "$data/help.$language.htm") == \
            $(readlink -f "$prefix/share/zorvik/help.$language.htm") ]] ||
            fail "help.$language.htm is not the installed one"
    done
    [[ $(ls "$data/audio" | wc -l) -eq 6 ]] || fail "not six effects in $data/audio"
    [[ -z $(ls -A "$start") ]] || fail "the start directory was written: $(ls -A "$start")"
}

# Alt+X is the main menu's "E&xit".
home=$work/home
run_game "$work/start" alt+x -u XDG_DATA_HOME HOME="$home"
expect_played_in "$home/.local/share/zorvik" "$work/start"

run_game "$work/start2" alt+x HOME="$home" XDG_DATA_HOME="$work/xdg"
expect_played_in "$work/xdg/zorvik" "$work/start2"

# A data directory below a plain file cannot be made, whoever runs the test.
touch "$work/plain-file"
run_game "$work/start3" Return HOME="$home" XDG_DATA_HOME="$work/plain-file/share"
((status != 0)) || fail "a data directory that cannot be made still gave status 0"
[[ $stderr == *"$work/plain-file/share/zorvik"* ]] || fail "the message does not name it: $stderr"
[[ -z $(ls -A "$work/start3") ]] || fail "the start directory was written"
# The player's own files: a help page, and "audio" a link to a music folder with a pop of
# their own. The game uses them, writes nothing into the folder and replaces nothing.
own=$work/own/zorvik
music=$work/Music
mkdir -p "$own" "$music"
echo "my page" >"$own/help.htm"
echo "my pop" >"$music/pop.wav"
ln -s "$music" "$own/audio"
run_game "$work/start4" alt+x HOME="$home" XDG_DATA_HOME="$work/own"
((status == 0)) || fail "exit status $status with the player's own files: $stderr"
[[ -f $own/help.htm && ! -L $own/help.htm && $(cat "$own/help.htm") == "my page" ]] ||
    fail "the player's help.htm was replaced"
[[ -L $own/audio && $(readlink "$own/audio") == "$music" ]] || fail "the audio link was replaced"
[[ $(ls -A "$music") == pop.wav && $(cat "$music/pop.wav") == "my pop" ]] ||
    fail "the player's music folder was written: $(ls -A "$music")"
[[ $(stat -c %s "$own/scores.dat") -eq 122 ]] || fail "no scores.dat beside the player's files"
echo "InstallTest: installed, validated, played from the desktop entry's command"
