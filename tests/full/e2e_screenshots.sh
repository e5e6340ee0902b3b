#!/bin/bash
# Takes the README's three demo screenshots end to end: the real Numlet on its own Xvfb under openbox, each demo
# opened through 帮助 → 演示例子 by keyboard in a fresh start, F5, the totals given time to paint, and the window
# with its openbox frame dumped with xwd and turned into a PNG by xwd_to_png.
# Usage: e2e_screenshots.sh PATH/TO/Numlet OUTPUT_FOLDER
# XWD_TO_PNG names the converter (default: build/tests/xwd_to_png beside build/bin/Numlet).
set -u
numlet=$1
out=$2
converter=${XWD_TO_PNG:-$(dirname "$numlet")/../tests/xwd_to_png}
export NUMLET_E2E_WM=openbox
# shellcheck source=tests/support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
x_session_script e2e_screenshots

[ -x "$converter" ] || fail "no converter at $converter (build the target xwd_to_png, or set XWD_TO_PNG)"
[ -d "$out" ] || fail "no folder $out"
# A program folder of its own: no Numlet.ini of another run, so every start has the default font, colours and skin.
cp "$numlet" "$work/Numlet" || fail "cannot copy $numlet"
cp -r "$(dirname "$numlet")/Skin" "$work/Skin" || fail "no Skin folder beside $numlet"

x_session_start 1280x1024
command -v xwd >/dev/null || fail "xwd is not installed"
command -v xwininfo >/dev/null || fail "xwininfo is not installed"

# The window openbox put around window $1: its ancestor just below the root window.
frame_of() {
    local id=$1 parent root
    root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    while :; do
        parent=$(xwininfo -tree -id "$id" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [ -n "$parent" ] || return 1
        [ "$parent" = "$root" ] && break
        id=$parent
    done
    echo "$id"
}

# How many drop-down menus are on the screen: the Help menu, then also its demo submenu.
menus_open() {
    local id count=0
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DROPDOWN_MENU' && ((++count))
    done
    echo "$count"
}

menus_open_are() {
    [ "$(menus_open)" = "$1" ]
}

clipboard_is() {
    [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]
}

# shoot DEMO_KEY RESULT FILE: a fresh start, 帮助(&H) → 演示例子(&P) → the demo's letter, F5 (whose result reaches
# the clipboard by auto-copy), then the framed window as FILE.
shoot() {
    QT_QPA_PLATFORM=xcb "$work/Numlet" >"$work/numlet.log" 2>&1 &
    numlet_pid=$!
    x_session_wait_for_numlet "$numlet_pid" "$work/numlet.log"
    # Wide enough for the functions' comments beside the totals.
    xdotool windowsize --sync "$window" 900 640
    x_session_focus "$window" || fail "the main window did not take the focus"
    xdotool key alt+h
    x_session_wait 5 menus_open_are 1 || fail "the Help menu did not open"
    xdotool key p
    x_session_wait 5 menus_open_are 2 || fail "the demo submenu did not open"
    xdotool key "$1"
    x_session_wait 5 menus_open_are 0 || fail "the demo menu stayed open"
    xdotool key F5
    x_session_wait 10 clipboard_is "$2" ||
        fail "F5 on the demo for $3 put '$(xclip -o -selection clipboard 2>/dev/null)' on the clipboard, expected $2"
    # The totals follow 150 ms after the last change and are worked out on a worker; then they are painted.
    sleep 1.5
    local frame
    frame=$(frame_of "$window") || fail "no frame around the main window"
    xwd -id "$frame" -silent >"$work/window.xwd" || fail "xwd could not dump the window"
    "$converter" "$work/window.xwd" "$out/$3" || fail "cannot convert the dump of $3"
    kill "$numlet_pid"
    wait "$numlet_pid" 2>/dev/null
    numlet_pid=
}

shoot a 12.000 numlet-demo-simple.png
shoot b 105.956 numlet-demo-functions.png
shoot c 6318.000 numlet.png
echo "e2e_screenshots: numlet-demo-simple.png, numlet-demo-functions.png and numlet.png in $out"
