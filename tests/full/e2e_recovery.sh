#!/bin/bash
# End-to-end run of the real Numlet on a real file system: two instances with unsaved text (one in a document,
# one untitled) are killed with SIGKILL once the text has had time to be kept; two new starts with the same data
# folder each offer one of the two texts, restore it on Return, and show it again.
# Usage: e2e_recovery.sh PATH/TO/Numlet
set -u
numlet=$1
# shellcheck source=tests/support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
x_session_script e2e_recovery

cp "$numlet" "$work/Numlet" || fail "cannot copy $numlet"
export XDG_DATA_HOME="$work/data"
# "100" scrambled: every byte exclusive-or 55, as hexadecimal digits.
printf '646565\r\n' >"$work/ext.qlc"
pids=()
# Every instance started here ends with the script.
end_instances() {
    local pid
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    x_session_script_cleanup
}
trap end_instances EXIT

x_session_start 1280x1024

# window_of PID TITLE_REGEX: the id of that instance's shown window with that title, if there is one.
window_of() {
    local id
    for id in $(xdotool search --onlyvisible --name "$2" 2>/dev/null); do
        [ "$(xdotool getwindowpid "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    return 1
}

# main_window PID: the id of that instance's main window, waiting for it (it shows after the splash).
main_window() {
    local id=
    for _ in $(seq 150); do
        id=$(window_of "$1" '^Numlet v6\.9$') && { sleep 0.5; echo "$id"; return 0; }
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# start ARGS...: a new instance; its pid in $started.
start() {
    QT_QPA_PLATFORM=xcb "$work/Numlet" "$@" >>"$work/numlet.log" 2>&1 &
    started=$!
    pids+=("$started")
}

focus() {
    x_session_focus "$1" || fail "window $1 did not get the focus"
    sleep 0.5
}

# into_editor WINDOW: the focus in the document editor, by a click into its middle.
into_editor() {
    focus "$1"
    xdotool mousemove --window "$1" 380 250 click 1
    sleep 0.3
}

# shown_text: the focused editor's whole text, through the clipboard.
shown_text() {
    printf 'none' | xclip -selection clipboard >/dev/null 2>&1
    sleep 0.3  # xclip owns the clipboard before the copy, not after it
    xdotool key ctrl+a ctrl+c
    local text=none
    for _ in $(seq 50); do
        text=$(xclip -o -selection clipboard 2>/dev/null)
        [ "$text" != none ] && break
        sleep 0.1
    done
    echo "$text"
}

start "$work/ext.qlc"
first=$started
window=$(main_window "$first") || fail "the first instance's window did not appear: $(cat "$work/numlet.log")"
into_editor "$window"
xdotool key ctrl+End Return
xdotool type --delay 50 '+5'
typed=$(shown_text)
[ "$typed" = $'100\n+5' ] || fail "the first instance shows '$typed' after typing"

start
second=$started
window=$(main_window "$second") || fail "the second instance's window did not appear"
into_editor "$window"
xdotool type --delay 50 '222'
typed=$(shown_text)
[ "$typed" = 222 ] || fail "the second instance shows '$typed' after typing"

# The text is kept within ten seconds of the last edit.
sleep 11
kept=$(find "$XDG_DATA_HOME" -name '*.qlr' | wc -l)
[ "$kept" -eq 2 ] || fail "$kept recovery files after 11 s, expected 2: $(find "$XDG_DATA_HOME")"
find "$work" -maxdepth 1 -name '*.qlr' | grep -q . && fail "a recovery file was written beside the document"
kill -9 "$first" "$second"
wait "$first" "$second" 2>/dev/null

# restore: starts an instance, answers its restore question with Return (是), and sets restored_text to the text
# it then shows.
restore() {
    start
    local pid=$started question=
    for _ in $(seq 150); do
        question=$(window_of "$pid" '^Numlet$') && break
        kill -0 "$pid" 2>/dev/null || fail "an instance ended early: $(cat "$work/numlet.log")"
        sleep 0.1
    done
    [ -n "$question" ] || fail "no restore question was asked"
    focus "$question"
    xdotool key Return
    local main
    main=$(main_window "$pid") || fail "the restoring instance's window did not appear"
    into_editor "$main"
    restored_text=$(shown_text)
}

# The first new start takes one of the two; the second, started while the first runs, the other.
restore
one=$restored_text
restore
two=$restored_text
texts=$(printf '%s\n--\n%s' "$one" "$two" | sort | tr '\n' '|')
expected=$(printf '100\n+5\n--\n222' | sort | tr '\n' '|')
[ "$texts" = "$expected" ] || fail "the restored texts are '$one' and '$two', expected '100 +5' and '222'"
echo "e2e_recovery: two killed instances' unsaved texts kept within 11 s and restored, one by each new start"
