#!/bin/bash
# End-to-end run of the real Numlet under its own Xvfb (with NUMLET_E2E_WM=openbox, under a window manager): the
# splash painted during start-up, a demo document on the command line, F5, the result read back from the X clipboard, a skin chosen from the skins menu by
# keyboard, the window closed through its File menu, and Numlet.ini checked; then a second start, which must come up
# in the chosen skin.
# Usage: e2e_numlet.sh PATH/TO/Numlet
set -u
numlet=$1
data=$(cd "$(dirname "$0")/data" && pwd)
source "$(dirname "$0")/../support/x_session.sh"
x_session_script e2e_numlet

# A program folder of its own, so the Numlet.ini read and written is this test's, not build/bin's.
cp "$numlet" "$work/Numlet" || fail "cannot copy $numlet"
cp "$data/computer_parts.qlc" "$work/parts.qlc"
cp -r "$(dirname "$numlet")/Skin" "$work/Skin" || fail "no Skin folder beside $numlet"

x_session_start 1280x1024
command -v xwd >/dev/null || fail "xwd is not installed"

# The colour of window $1's pixel at x y as "R G B", from a dump of that window alone (24 or 32 bits per pixel): a
# small dump, so that even a busy machine samples the one-second splash several times.
window_pixel() {
    local dump="$work/window.xwd"
    xwd -id "$1" -silent >"$dump" 2>/dev/null || return 1
    local header
    read -r -a header < <(od -An -v -tu4 --endian=big -N 80 "$dump" | tr -s ' \n' ' ')
    # header_size, ..., byte_order [7], ..., bits_per_pixel [11], bytes_per_line [12], ..., ncolors [19]
    [ "${header[11]}" = 32 ] || [ "${header[11]}" = 24 ] || return 1
    local offset=$((header[0] + header[19] * 12 + $3 * header[12] + $2 * header[11] / 8))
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

# wait_for_splash: the splash is painted while the program starts, before the main window shows. Its window has no
# title; it is found as a shown window of the program's class, and its 400 by 300 picture is dumped alone.
wait_for_splash() {
    local candidate= pixel=
    for _ in $(seq 300); do
        for candidate in $(xdotool search --onlyvisible --classname '^Numlet$' 2>/dev/null); do
            pixel=$(window_pixel "$candidate" 200 150)
            # shellcheck disable=SC2086
            is_splash_blue $pixel && return
        done
        xdotool search --onlyvisible --name '^Numlet v6\.9$' >/dev/null 2>&1 && break
        kill -0 "$numlet_pid" 2>/dev/null || fail "Numlet ended early: $(cat "$work/numlet.log")"
        sleep 0.02
    done
    fail "the splash was not painted during start-up (last window '$candidate', its centre '$pixel')"
}

# start_numlet [--splash] ARGS...: runs Numlet and waits for its main window, which appears after the one-second
# splash; with --splash, the splash must be seen first.
start_numlet() {
    local check_splash=
    [ "${1:-}" = --splash ] && { check_splash=1; shift; }
    QT_QPA_PLATFORM=xcb "$work/Numlet" "$@" >"$work/numlet.log" 2>&1 &
    numlet_pid=$!
    [ -n "$check_splash" ] && wait_for_splash
    x_session_wait_for_numlet "$numlet_pid" "$work/numlet.log"
}

# close_numlet: File menu, then its Exit item, by keyboard; Numlet must end with status 0.
close_numlet() {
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
    local status=$?
    numlet_pid=
    [ "$status" -eq 0 ] || fail "Numlet exited with status $status"
}

# The colour of the menu bar's empty right end, as six hexadecimal digits: the skin's mark.
menu_bar_colour() {
    local pixel
    pixel=$(window_pixel "$window" 700 8) || return 1
    # shellcheck disable=SC2086
    printf '%02X%02X%02X' $pixel
}

# wait_for_menu_bar COLOUR WHAT: the skin must show within five seconds.
wait_for_menu_bar() {
    local colour=
    for _ in $(seq 50); do
        colour=$(menu_bar_colour)
        [ "$colour" = "$1" ] && return
        sleep 0.1
    done
    fail "$2: the menu bar is '$colour', expected $1"
}

form_skin() {
    iconv -f GB18030 -t UTF-8 <"$work/Numlet.ini" | tr -d '\r' | sed -n 's/^FormSkin=//p'
}

start_numlet --splash "$work/parts.qlc"
# The first start, without Numlet.ini, applies the first skin of the menu, 标准.
wait_for_menu_bar FAFBFC "first start"

# F5 calculates; auto-copy puts the result on the clipboard.
xdotool key F5
x_session_clipboard_is 6318.000 "Numlet's F5"

# The skins menu by keyboard: 界面(&S), then 蓝色(&C).
xdotool key alt+s
sleep 0.5
xdotool key c
wait_for_menu_bar 2F5E9E "after choosing 蓝色"

close_numlet

ini="$work/Numlet.ini"
[ -f "$ini" ] || fail "Numlet.ini was not written"
keys=$(LC_ALL=C tr -d '\r' <"$ini" | LC_ALL=C sed -n 's/^\([A-Za-z]*\)=.*/\1/p' | tr '\n' ' ')
expected="MainFormWindowState MainFormLeft MainFormTop MainFormWidth MainFormHeight BgColor FontColor FontSize FontName FontStyle FormSkin Decimals AutoCopy ShowTotals SyntaxColours OwnColours "
[ "$keys" = "$expected" ] || fail "Numlet.ini keys are '$keys'"
grep -q '^\[Numlet\]' "$ini" || fail "Numlet.ini has no [Numlet] section"
[ "$(form_skin)" = "蓝色" ] || fail "FormSkin is '$(form_skin)', expected 蓝色"

# The next start comes up in the chosen skin.
start_numlet
wait_for_menu_bar 2F5E9E "second start"
close_numlet
[ "$(form_skin)" = "蓝色" ] || fail "FormSkin after the second run is '$(form_skin)'"
echo "e2e_numlet: splash painted, result 6318.000, Numlet.ini with its 16 keys, skin 蓝色 chosen and applied again at the next start"
