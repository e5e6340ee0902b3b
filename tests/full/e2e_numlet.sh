#!/bin/bash
# End-to-end run of the real Numlet under its own Xvfb (with NUMLET_E2E_WM=openbox, under a window manager): a demo
# document on the command line, F5, the result read back from the X clipboard, the window closed through its File
# menu, and Numlet.ini checked.
# Usage: e2e_numlet.sh PATH/TO/Numlet
set -u
numlet=$1
data=$(cd "$(dirname "$0")/data" && pwd)
work=$(mktemp -d)
numlet_pid=
source "$(dirname "$0")/../support/x_session.sh"

cleanup() {
    [ -n "$numlet_pid" ] && kill "$numlet_pid" 2>/dev/null
    x_session_stop
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "e2e_numlet: $*" >&2
    exit 1
}

# A program folder of its own, so the Numlet.ini read and written is this test's, not build/bin's.
cp "$numlet" "$work/Numlet" || fail "cannot copy $numlet"
cp "$data/computer_parts.qlc" "$work/parts.qlc"

x_session_start 1280x1024

QT_QPA_PLATFORM=xcb "$work/Numlet" "$work/parts.qlc" >"$work/numlet.log" 2>&1 &
numlet_pid=$!

# The main window appears after the one-second splash.
window=
for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --name '^Numlet v6\.9$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    kill -0 "$numlet_pid" 2>/dev/null || fail "Numlet ended early: $(cat "$work/numlet.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear"
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"

# F5 calculates; auto-copy puts the result on the clipboard.
xdotool key F5
result=
for _ in $(seq 50); do
    result=$(xclip -o -selection clipboard 2>/dev/null)
    [ -n "$result" ] && break
    sleep 0.1
done
[ "$result" = "6318.000" ] || fail "clipboard holds '$result', expected 6318.000"

# File menu, then its Exit item, by keyboard.
xdotool key alt+f
sleep 0.5
xdotool key q
for _ in $(seq 100); do
    kill -0 "$numlet_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$numlet_pid" 2>/dev/null; then
    fail "Numlet did not close through its File menu"
fi
wait "$numlet_pid"
status=$?
numlet_pid=
[ "$status" -eq 0 ] || fail "Numlet exited with status $status"

ini="$work/Numlet.ini"
[ -f "$ini" ] || fail "Numlet.ini was not written"
keys=$(tr -d '\r' <"$ini" | sed -n 's/^\([A-Za-z]*\)=.*/\1/p' | tr '\n' ' ')
expected="MainFormWindowState MainFormLeft MainFormTop MainFormWidth MainFormHeight BgColor FontColor FontSize FontName FontStyle FormSkin Decimals AutoCopy "
[ "$keys" = "$expected" ] || fail "Numlet.ini keys are '$keys'"
grep -q '^\[Numlet\]' "$ini" || fail "Numlet.ini has no [Numlet] section"
echo "e2e_numlet: result $result, Numlet.ini with 13 keys"
