#!/bin/bash
# Windows within a small screen, under openbox: a 1280x1024 display at QT_SCALE_FACTOR=2 (640 by 512 logical pixels),
# no settings. Each window's frame (title bar and borders included) must lie on the screen: Numlet's main window,
# the six tool windows and NumletS; then saved placements too large for the screen or partly off it are restored
# onto it, and NumletS opens where it closed. (The print preview's turn is in e2e_print_without_printer.sh.)
# Usage: e2e_screen_fit.sh PATH/TO/Numlet PATH/TO/NumletS
set -u
numlet=$1
numlets=$2
source "$(dirname "$0")/../support/x_session.sh"
x_session_script e2e_screen_fit

export NUMLET_E2E_WM=openbox QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2
mkdir -p "$work/bin" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
cp "$numlet" "$work/bin/Numlet" && cp "$numlets" "$work/bin/NumletS" || fail "cannot copy the programs"

x_session_start 1280x1024
alive() {
    kill -0 "$numlet_pid" 2>/dev/null || fail "the program ended early: $(cat "$work/app.log")"
}

start() {
    "$work/bin/$1" "${@:2}" >"$work/app.log" 2>&1 &
    numlet_pid=$!
}

# close_by_menu: File, Exit on the focused main window; waits for the program to end.
close_by_menu() {
    xdotool key alt+f
    x_session_wait 10 x_session_menu_open || fail "the File menu did not open"
    xdotool key q
    x_session_wait 15 sh -c "! kill -0 $numlet_pid 2>/dev/null" || fail "the program did not close"
    wait "$numlet_pid"
    numlet_pid=
}

# set_key FILE KEY VALUE: rewrites one key of a settings file, keeping its line end.
set_key() {
    sed -i "s/^\($2=\)[^\r]*/\1$3/" "$1"
    grep -q "^$2=$3" "$1" || fail "$1 has no key $2"
}

# A menu opened again comes as a new window, named after the program and of the normal type, not as a drop-down.
# Menus are not framed: they are among the root's own children.
menu_shown() {
    local id
    for id in $(xdotool search --maxdepth 1 --onlyvisible --name '' 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = Numlet ] && return 0
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DROPDOWN_MENU' && return 0
    done
    return 1
}

# Numlet, no settings: the main window and each tool window.
start Numlet
main=$(x_session_find_window 30 '^Numlet v6\.9$') || { alive; fail "Numlet's main window did not appear"; }
x_session_expect_inside "$main" "Numlet's main window"
tools=("d 进制转换" "m 度量转换" "f 贷款计算器" "l 无限位整数四则运算" "p 排列公式" "c 组合公式")
for tool in "${tools[@]}"; do
    read -r key title <<<"$tool"
    x_session_focus "$main" || fail "the main window did not take the focus"
    xdotool key alt+t
    x_session_wait 10 menu_shown || fail "the Tools menu did not open"
    xdotool key "$key"
    id=$(x_session_find_window 15 "^$title\$") || { alive; fail "Alt+T, $key showed no $title window"; }
    x_session_expect_inside "$id" "$title"
    x_session_focus "$id" && xdotool key Escape
done

x_session_focus "$main" || fail "the main window did not take the focus back"
close_by_menu
[ -f "$work/bin/Numlet.ini" ] || fail "Numlet wrote no settings"

# A saved size larger than the screen comes back within it.
set_key "$work/bin/Numlet.ini" MainFormWidth 1500
set_key "$work/bin/Numlet.ini" MainFormHeight 1200
start Numlet
main=$(x_session_find_window 30 '^Numlet v6\.9$') || { alive; fail "Numlet's main window did not appear again"; }
x_session_expect_inside "$main" "Numlet's main window restored at 1498x1205"
x_session_focus "$main" || fail "the main window did not take the focus"
close_by_menu

# NumletS, no settings: its design place, 650,151, is beyond the right edge of this screen.
start NumletS
simple=$(x_session_find_window 30 '^Numlet v6\.9 简易版$') || { alive; fail "NumletS's window did not appear"; }
x_session_expect_inside "$simple" "NumletS"
x_session_focus "$simple" || fail "NumletS did not take the focus"
close_by_menu
ini="$work/bin/NumletS.ini"
[ -f "$ini" ] || fail "NumletS wrote no settings"

# near FRAME1 FRAME2: the same frame within one device pixel (half a logical pixel, rounded either way at scale 2).
near() {
    local a b
    read -r -a a <<<"$1"
    read -r -a b <<<"$2"
    for i in 0 1 2 3; do
        ((a[i] - b[i] <= 1 && b[i] - a[i] <= 1)) || return 1
    done
}

# A placement saved partly off the screen, right and below, is restored onto it; and where NumletS closes is
# where it opens next, twice over, without drifting by its frame.
set_key "$ini" MainFormLeft 400
set_key "$ini" MainFormTop 300
start NumletS
simple=$(x_session_find_window 30 '^Numlet v6\.9 简易版$') || { alive; fail "NumletS's window did not appear again"; }
x_session_expect_inside "$simple" "NumletS restored at 400,300"
closed_at=$(x_session_frame_of "$simple")
for run in 1 2; do
    x_session_focus "$simple" || fail "NumletS did not take the focus"
    close_by_menu
    start NumletS
    simple=$(x_session_find_window 30 '^Numlet v6\.9 简易版$') || { alive; fail "NumletS's window did not appear again"; }
    x_session_expect_inside "$simple" "NumletS reopened ($run)"
    near "$(x_session_frame_of "$simple")" "$closed_at" ||
        fail "NumletS closed with its frame at $closed_at and opened at $(x_session_frame_of "$simple")"
done
x_session_focus "$simple" || fail "NumletS did not take the focus"
close_by_menu
echo "e2e_screen_fit: passed"
