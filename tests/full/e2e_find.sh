#!/bin/bash
# End-to-end run of find and replace in the real Numlet under its own Xvfb (with NUMLET_E2E_WM=openbox, under a
# window manager), all by keyboard: text typed into the document, Ctrl+F with Enter (on from the start at the end),
# Escape, F3 and Shift+F3 without the dialog, then Ctrl+H with the selection as its find text and 全部替换 (Alt+A),
# whose count appears at the status bar's right end. What is selected is read back through Ctrl+C and the X clipboard.
# Usage: e2e_find.sh PATH/TO/Numlet
set -u
numlet=$1
source "$(dirname "$0")/../support/x_session.sh"
x_session_script e2e_find

# A program folder of its own, so no Numlet.ini of another run is read.
cp "$numlet" "$work/Numlet" || fail "cannot copy $numlet"

x_session_start 1280x1024
command -v xwd >/dev/null || fail "xwd is not installed"

# selection_is EXPECTED WHAT: Ctrl+C in the document, then the clipboard must become EXPECTED within five seconds.
selection_is() {
    printf 'none' | xclip -selection clipboard 2>/dev/null
    sleep 0.2
    xdotool key ctrl+c
    local result=
    for _ in $(seq 50); do
        result=$(xclip -o -selection clipboard 2>/dev/null)
        [ "$result" = "$1" ] && return
        sleep 0.1
    done
    fail "$2 left '$result' selected, expected '$1'"
}

# wait_for_dialog TITLE: the dialog's window, shown and focused, in $dialog.
wait_for_dialog() {
    dialog=$(x_session_find_window 10 "^$1\$") || fail "the dialog $1 did not appear"
    x_session_wait 10 x_session_has_focus "$dialog" || fail "the dialog $1 did not take the focus"
}

# wait_for_dialog_gone ID TITLE: Escape hid it, and the main window has the focus again.
wait_for_dialog_gone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1 || break
        sleep 0.1
    done
    xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1 && fail "Escape did not close the dialog $2"
    x_session_focus "$window" || fail "the main window did not take the focus back from $2"
}

# How many pixels of the status bar's right end are dark: text shown there.
status_text_pixels() {
    local dump="$work/window.xwd" width height
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    xwd -id "$window" -silent >"$dump" 2>/dev/null || return 1
    local header
    read -r -a header < <(od -An -v -tu4 --endian=big -N 80 "$dump" | tr -s ' \n' ' ')
    # header_size, ..., byte_order [7], ..., bits_per_pixel [11], bytes_per_line [12], ..., ncolors [19]; a pixel of
    # four bytes has one that is no colour, the last (byte order 0) or the first.
    [ "${header[11]}" = 32 ] || [ "${header[11]}" = 24 ] || return 1
    local step=$((header[11] / 8)) dark=0 y offset
    for ((y = HEIGHT - 20; y < HEIGHT - 2; ++y)); do
        offset=$((header[0] + header[19] * 12 + y * header[12] + (WIDTH - 260) * step))
        dark=$((dark + $(od -An -v -tu1 -j "$offset" -N $((240 * step)) "$dump" | tr -s ' \n' '\n' | grep -v '^$' |
            awk -v step="$step" -v skip=$((header[7] == 0 ? 4 : 1)) \
                '{ k = (NR - 1) % step + 1; if (!(step == 4 && k == skip)) sum += $1
                   if (k == step) { if (sum < 250) n++; sum = 0 } } END { print n + 0 }')))
    done
    echo "$dark"
}

QT_QPA_PLATFORM=xcb "$work/Numlet" >"$work/numlet.log" 2>&1 &
numlet_pid=$!
x_session_wait_for_numlet "$numlet_pid" "$work/numlet.log"
x_session_focus "$window" || fail "the main window did not take the focus"

# PI in every case, summed: the whole text, the scope while a found text is selected, is a valid calculation, so
# the live result stays short and leaves the status bar's right end to the find count.
xdotool mousemove --window "$window" 300 250 click 1
sleep 0.3
xdotool type --delay 30 'pi+PI+Pi'
selection_is 'pi+PI+Pi' "Ctrl+C without a selection (the whole document)"

# Ctrl+F; the caret is at the end, so Enter finds on from the start.
xdotool key ctrl+f
wait_for_dialog 查找
xdotool type --delay 30 'pi'
xdotool key Return
xdotool key Escape
wait_for_dialog_gone "$dialog" 查找
selection_is pi "Ctrl+F and Enter"

xdotool key F3
selection_is PI "F3"
xdotool key F3
selection_is Pi "a second F3"
xdotool key shift+F3
selection_is PI "Shift+F3"
xdotool key shift+F3
selection_is pi "a second Shift+F3"
xdotool key shift+F3
selection_is Pi "Shift+F3 at the start (on from the end)"
xdotool key F3
selection_is pi "F3 at the end (on from the start)"
xdotool search --onlyvisible --name '^查找$' >/dev/null 2>&1 && fail "F3 opened the find dialog"

# Ctrl+H takes the selection as its find text; Tab to the replacement, then 全部替换 (Alt+A). The status bar's right
# end is read once the dialog is open (the wrap notice gone, the count of the find text shown) and after 全部替换,
# which adds "已替换 3 处" before the new count.
xdotool key ctrl+h
wait_for_dialog 替换
sleep 0.5
before=$(status_text_pixels) || fail "cannot read the status bar"
xdotool key Tab
xdotool type --delay 30 '1'
xdotool key alt+a
sleep 0.5
after=$(status_text_pixels) || fail "cannot read the status bar"
xdotool key Escape
wait_for_dialog_gone "$dialog" 替换
xdotool key ctrl+Home
selection_is '1+1+1' "全部替换"
echo "status bar dark pixels: $before before, $after after" >&2
((after > before + 20)) || fail "no count at the status bar's right end after 全部替换 ($before dark pixels before, $after after)"

# One undo step takes every replacement back.
xdotool key ctrl+z
xdotool key ctrl+Home
selection_is 'pi+PI+Pi' "Ctrl+Z after 全部替换"

# A found text is where the search stands, not a calculation scope, even in a comment: with the match selected by
# the dialog, by F3 and after 全部替换 (the replace dialog still open, the main window activated without a key or
# a click in the document), F5 calculates the whole text and copies 3.000. With the found "房租" as the scope it
# would report an invalid expression, and after 全部替换 the empty selection left would give 0.000.
# calculated_is EXPECTED WHAT: F5 in the main window, and EXPECTED must reach the clipboard (auto-copy is on).
calculated_is() {
    printf 'none' | xclip -selection clipboard 2>/dev/null
    sleep 0.2
    xdotool key F5
    local result=
    for _ in $(seq 30); do
        result=$(xclip -o -selection clipboard 2>/dev/null)
        [ "$result" = "$1" ] && return
        sleep 0.1
    done
    x_session_find_window 1 '^Numlet$' >/dev/null && fail "F5 $2 reported an invalid expression, expected $1"
    fail "F5 $2 copied '$result', expected $1"
}

# paste TEXT: TEXT through the clipboard into the focused box (replacing its selection), for Chinese text.
paste() {
    printf '%s' "$1" | xclip -selection clipboard 2>/dev/null
    sleep 0.2
    xdotool key ctrl+v
    sleep 0.2
}

xdotool key ctrl+a
paste "1 '房租"$'\n'"+2 '房租"
xdotool key ctrl+Home
calculated_is 3.000 "on the whole document"
xdotool key ctrl+f
wait_for_dialog 查找
paste 房租
xdotool key Return
xdotool key Escape
wait_for_dialog_gone "$dialog" 查找
selection_is 房租 "Ctrl+F and Enter on 房租"
calculated_is 3.000 "with the dialog's match selected"
xdotool key F3
selection_is 房租 "F3 on 房租"
calculated_is 3.000 "with F3's match selected"

# 全部替换 of "2" by "2.0" leaves the found "房租" after it selected until it sets the caret at its last replacement.
xdotool key ctrl+h
wait_for_dialog 替换
paste 2
xdotool key Tab
paste 2.0
xdotool key alt+a
sleep 0.5
x_session_focus "$window" || fail "the main window did not take the focus back from 替换"
calculated_is 3.000 "after 全部替换"
xdotool key ctrl+Home
selection_is "1 '房租"$'\n'"+2.0 '房租" "全部替换 of 2"

kill "$numlet_pid" 2>/dev/null
wait "$numlet_pid" 2>/dev/null
numlet_pid=
echo "e2e_find: Ctrl+F, Enter, Escape, F3 and Shift+F3 walked both ways with wrapping; Ctrl+H and 全部替换 replaced 3 in one undo step and showed its count; F5 took the whole text with a found selection in a comment"
