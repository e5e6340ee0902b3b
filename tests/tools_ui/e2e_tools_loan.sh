#!/bin/bash
# End-to-end run of the loan calculator under its own Xvfb (with NUMLET_E2E_WM=openbox, under a window manager),
# in the test host that creates the tool windows as Numlet does: 100 万元 typed into the amount, Alt+C, and once the
# host reports the calculation, Escape closes the window; the host prints what the window showed both times.
# Usage: e2e_tools_loan.sh PATH/TO/tools_ui_host
set -u
host=$1
work=$(mktemp -d)
host_pid=
source "$(dirname "$0")/../support/x_session.sh"

cleanup() {
    [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null
    x_session_stop
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "e2e_tools_loan: $*" >&2
    exit 1
}

x_session_start 1280x1024

QT_QPA_PLATFORM=xcb "$host" >"$work/host.out" 2>"$work/host.log" &
host_pid=$!

window=
for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --name '^贷款计算器$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    kill -0 "$host_pid" 2>/dev/null || fail "the host ended early: $(cat "$work/host.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "the loan window did not appear"
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"

# The amount field has the focus when the window opens.
xdotool key ctrl+a
xdotool type 100
xdotool key alt+c
x_session_wait 30 grep -q '^calculated' "$work/host.out" || fail "no calculation finished: $(cat "$work/host.log")"
xdotool key Escape
for _ in $(seq 100); do
    kill -0 "$host_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$host_pid" 2>/dev/null && fail "the host did not end when the window closed"
wait "$host_pid"
status=$?
host_pid=
[ "$status" -eq 0 ] || fail "the host exited with status $status: $(cat "$work/host.log")"
expected="calculated: rows 240 240 totals 1570665.72 570665.72 1492041.67 492041.67
closed: rows 240 240 totals 1570665.72 570665.72 1492041.67 492041.67"
[ "$(cat "$work/host.out")" = "$expected" ] || fail "the window showed '$(cat "$work/host.out")', expected '$expected'"
echo "e2e_tools_loan: $(tail -n 1 "$work/host.out")"
