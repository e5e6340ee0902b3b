#!/bin/bash
# End-to-end run of the loan calculator in the real Numlet under its own Xvfb (with NUMLET_E2E_WM=openbox, under a
# window manager): the window opened from the Tools menu by keyboard, 100 万元 over 20 years at 4.90 % calculated,
# the equal-instalment schedule exported through the file dialog and compared with what numlet-cli loan prints for
# the same inputs, then the window closed and Numlet ended through its File menu.
# Usage: e2e_tools_loan.sh PATH/TO/Numlet PATH/TO/numlet-cli
set -u
numlet=$1
cli=$2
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
    echo "e2e_tools_loan: $*" >&2
    [ -s "$work/numlet.log" ] && echo "--- Numlet's output:" >&2 && cat "$work/numlet.log" >&2
    exit 1
}

alive() {
    kill -0 "$numlet_pid" 2>/dev/null || fail "Numlet ended early"
}

# open_menu KEY ITEM: opens a menu of the focused window by its Alt accelerator and picks ITEM once it is shown.
open_menu() {
    xdotool key "alt+$1"
    x_session_wait 10 x_session_menu_open || fail "the menu of alt+$1 did not open"
    xdotool key "$2"
}

# export_schedule FILE: the focus is on an export button; answers the file dialog with FILE and waits for the file.
export_schedule() {
    xdotool key space
    local dialog
    dialog=$(x_session_find_window 15 '^导出CSV$') || fail "the export button opened no file dialog for $1"
    x_session_focus "$dialog" || fail "the file dialog did not take the focus"
    # The file name field has the focus; a full path in it chooses the folder too.
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
    x_session_wait 15 test -s "$1" || fail "$1 was not written"
    x_session_wait 10 sh -c "! xdotool search --onlyvisible --name '^导出CSV$' >/dev/null 2>&1" ||
        fail "the file dialog stayed open"
}

# same_schedule NAME CSV METHOD: the exported rows are numlet-cli's rows, and its totals are the last row's sums.
same_schedule() {
    local csv="$2" expected="$work/$3.cli"
    "$cli" loan 100 20 4.90 --method "$3" >"$expected" || fail "numlet-cli loan failed for $3"
    # The export is UTF-8 with a byte-order mark and CRLF line ends; the command line prints bare lines.
    local exported="$work/$3.rows"
    sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r' >"$exported"
    local rows
    rows=$(grep -c '^ 第 ' "$exported")
    [ "$rows" = 240 ] || fail "$1: the export has $rows months, expected 240: $(cat "$csv")"
    diff <(grep -v '^总' "$expected") "$exported" >"$work/$3.diff" ||
        fail "$1: the export differs from numlet-cli loan: $(cat "$work/$3.diff")"
    local total_payment total_interest last
    total_payment=$(sed -n 's/^总还款金额,//p' "$expected")
    total_interest=$(sed -n 's/^总支付利息,//p' "$expected")
    last=$(tail -n 1 "$exported")
    [ "$(cut -d, -f7 <<<"$last")" = "$total_payment" ] && [ "$(cut -d, -f6 <<<"$last")" = "$total_interest" ] ||
        fail "$1: the last month '$last' does not end at numlet-cli's totals $total_payment and $total_interest"
    echo "$1 $rows months, totals $total_payment $total_interest"
}

# A program folder of its own, so the Numlet.ini read and written is this test's, not build/bin's.
cp "$numlet" "$work/Numlet" || fail "cannot copy $numlet"
mkdir "$work/out"

x_session_start 1280x1024

QT_QPA_PLATFORM=xcb "$work/Numlet" >"$work/numlet.log" 2>&1 &
numlet_pid=$!

main=$(x_session_find_window 30 '^Numlet v6\.9$') || { alive; fail "the main window did not appear"; }
x_session_focus "$main" || fail "the main window did not take the focus"
open_menu t f
loan=$(x_session_find_window 15 '^贷款计算器$') || { alive; fail "Alt+T, F showed no loan window"; }
x_session_focus "$loan" || fail "the loan window did not take the focus"

# The amount field has the focus when the window opens; the schedules take milliseconds, far less than the time the
# file dialog below needs to open, and the export reads the list only when the dialog has been answered.
xdotool key ctrl+a
xdotool type 100
xdotool key alt+c

# Backwards from the first field is the export button of the tab in front, the equal instalments.
xdotool key shift+Tab
export_schedule "$work/out/instalments.csv"
alive
debx=$(same_schedule 等额本息 "$work/out/instalments.csv" debx) || exit 1

# Escape closes (hides) the loan window; then File, Exit. The document is untouched, so nothing asks to save it.
x_session_focus "$loan" || fail "the loan window did not take the focus back"
xdotool key Escape
x_session_wait 10 sh -c "! xdotool search --onlyvisible --name '^贷款计算器$' >/dev/null 2>&1" ||
    fail "Escape did not close the loan window"
alive
x_session_focus "$main" || fail "the main window did not take the focus back"
open_menu f q
x_session_wait 15 sh -c "! kill -0 $numlet_pid 2>/dev/null" || fail "Numlet did not close through its File menu"
wait "$numlet_pid"
status=$?
numlet_pid=
[ "$status" -eq 0 ] || fail "Numlet exited with status $status"
echo "e2e_tools_loan: $debx"
