#!/bin/bash
# End-to-end run of the real Numlet under its own Xvfb (with NUMLET_E2E_WM=openbox, under a window manager): the
# splash painted during start-up, a demo document on the command line, F5, the result read back from the X
# clipboard, the window closed through its File menu, and Numlet.ini checked.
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

# The colour of the screen's pixel at x y as "R G B", from a dump of the root window (24 or 32 bits per pixel).
root_pixel() {
    local dump="$work/root.xwd"
    xwd -root -silent >"$dump" 2>/dev/null || return 1
    local header
    read -r -a header < <(od -An -v -tu4 --endian=big -N 80 "$dump" | tr -s ' \n' ' ')
    # header_size, ..., byte_order [7], ..., bits_per_pixel [11], bytes_per_line [12], ..., ncolors [19]
    [ "${header[11]}" = 32 ] || [ "${header[11]}" = 24 ] || return 1
    local offset=$((header[0] + header[19] * 12 + $2 * header[12] + $1 * header[11] / 8))
    local bytes
    read -r -a bytes < <(od -An -v -tu1 -j "$offset" -N 4 "$dump")
    if [ "${header[7]}" = 0 ]; then
        echo "${bytes[2]} ${bytes[1]} ${bytes[0]}"
    else
        echo "${bytes[1]} ${bytes[2]} ${bytes[3]}"
    fi
}

# The middle of the splash picture is its dark blue sky (about 35 76 143).
is_splash_blue() {
    [ $# -eq 3 ] && (($1 < 80 && $2 > 40 && $2 < 120 && $3 > 100 && $3 < 190))
}

x_session_start 1280x1024
command -v xwd >/dev/null || fail "xwd is not installed"

QT_QPA_PLATFORM=xcb "$work/Numlet" "$work/parts.qlc" >"$work/numlet.log" 2>&1 &
numlet_pid=$!

# The splash, centred on the screen, is painted while the program starts, before the main window shows.
splash_seen=
for _ in $(seq 300); do
    # shellcheck disable=SC2046
    if is_splash_blue $(root_pixel 640 512); then
        splash_seen=1
        break
    fi
    xdotool search --onlyvisible --name '^Numlet v6\.9$' >/dev/null 2>&1 && break
    kill -0 "$numlet_pid" 2>/dev/null || fail "Numlet ended early: $(cat "$work/numlet.log")"
    sleep 0.05
done
[ -n "$splash_seen" ] || fail "the splash was not painted during start-up (centre pixel: $(root_pixel 640 512))"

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
echo "e2e_numlet: splash painted, result $result, Numlet.ini with 13 keys"
