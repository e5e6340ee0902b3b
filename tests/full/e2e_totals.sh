#!/bin/bash
# The running totals as a user sees them on a real desktop: the real Numlet on its own Xvfb under openbox, a document
# named on its command line. Each view is dumped with xwd as it is (just opened, just resized narrower and wider, after
# PageDown x3 and after moving down through a long document by the arrow key), then once more after an edit that
# leaves the text as it was (a space typed and taken back); screenshot_check finds the totals in the edited view and
# compares the totals column of the two dumps pixel for pixel. An edit repaints the margin from scratch, so any
# difference is a margin that did not follow the window or the scrolling.
# Usage: e2e_totals.sh PATH/TO/Numlet PATH/TO/numlet-cli PATH/TO/xwd_to_png PATH/TO/screenshot_check
set -u
numlet=$1
cli=$2
converter=$3
check=$4
export NUMLET_E2E_WM=openbox
# shellcheck source=tests/support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
x_session_script e2e_totals

# A program folder of its own, so no Numlet.ini of another run is read.
cp "$numlet" "$work/Numlet" || fail "cannot copy $numlet"
command -v xwd >/dev/null || fail "xwd is not installed"

# Three lines, each with a total.
printf "1\n+2\n+3 'x\n" | "$cli" encode -o "$work/small.qlc" - || fail "numlet-cli could not write small.qlc"
# A long bill: brackets across lines, comments, a factor, a percentage; 3,000 lines.
{
    echo "1000 '起始"
    for ((i = 0; i < 500; ++i)); do
        printf "+(12.5 '材料%d\n+7\n+3)*2\n- 5%%\n' 备注\n+8\n" "$i"
    done
} | head -n 3000 | "$cli" encode -o "$work/bill.qlc" - || fail "numlet-cli could not write bill.qlc"

x_session_start 1280x1024

start() {
    QT_QPA_PLATFORM=xcb "$work/Numlet" "$1" >"$work/numlet.log" 2>&1 &
    numlet_pid=$!
    x_session_wait_for_numlet "$numlet_pid" "$work/numlet.log"
    x_session_focus "$window" || fail "the main window did not take the focus"
}

stop() {
    kill "$numlet_pid"
    wait "$numlet_pid" 2>/dev/null
    numlet_pid=
}

# shot NAME MIN_TOTALS: the main window as $work/NAME.png, dumped again until it shows at least MIN_TOTALS totals
# where totals belong (at most eight seconds: the totals are worked out on a worker after a short wait).
shot() {
    local deadline=$((SECONDS + 8))
    while :; do
        xwd -id "$window" -silent >"$work/window.xwd" || fail "xwd could not dump the window"
        "$converter" "$work/window.xwd" "$work/$1.png" || fail "cannot convert the dump $1"
        "$check" "$work/$1.png" "$2" >/dev/null 2>&1 && return
        ((SECONDS < deadline)) || return
        sleep 0.2
    done
}

# same_after_edit NAME MIN_TOTALS: the view as it is, then after a space typed and taken back; the totals column must
# not have changed.
same_after_edit() {
    shot "$1" "$2"
    xdotool key space BackSpace
    shot "$1-edited" "$2"
    "$check" "$work/$1-edited.png" "$2" "$work/$1.png" >/dev/null 2>"$work/check.log" ||
        fail "$1: $(cat "$work/check.log")"
}

start "$work/small.qlc"
same_after_edit opened 3
xdotool windowsize --sync "$window" 700 520
same_after_edit narrower 3
xdotool windowsize --sync "$window" 1000 640
same_after_edit wider 3
stop

start "$work/bill.qlc"
xdotool key Next Next Next
same_after_edit pagedown 5
xdotool key --delay 1 --repeat 400 Down
same_after_edit down400 5
stop
echo "e2e_totals: the totals column just opened, resized, paged and moved through is as after an edit"
