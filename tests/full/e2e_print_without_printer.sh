#!/bin/bash
# Printing without a printer, under openbox on a 1280x1024 display at QT_SCALE_FACTOR=2, no settings: CUPS_SERVER
# names a socket that does not exist, so the system knows no printer. Ctrl+P on the demo document says
# "没有找到打印机!" and then opens the preview anyway, within the screen; Enter there presses "导出PDF…", which
# writes the document as an A4 PDF; the printer choice is off (Shift+Tab from "导出PDF…" reaches "关闭").
# Usage: e2e_print_without_printer.sh PATH/TO/Numlet
set -u
numlet=$1
data=$(cd "$(dirname "$0")/data" && pwd)
source "$(dirname "$0")/../support/x_session.sh"
x_session_script e2e_print_without_printer

export NUMLET_E2E_WM=openbox QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2
export CUPS_SERVER="$work/no-scheduler/cups.sock"
mkdir -p "$work/bin" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
cp "$numlet" "$work/bin/Numlet" || fail "cannot copy $numlet"
cp "$data/computer_parts.qlc" "$work/parts.qlc"

x_session_start 1280x1024
"$work/bin/Numlet" "$work/parts.qlc" >"$work/numlet.log" 2>&1 &
numlet_pid=$!
alive() {
    kill -0 "$numlet_pid" 2>/dev/null || fail "Numlet ended early: $(cat "$work/numlet.log")"
}
gone() {
    x_session_wait 10 sh -c "! xdotool search --onlyvisible --name '$1' >/dev/null 2>&1"
}

main=$(x_session_find_window 30 '^Numlet v6\.9$') || { alive; fail "the main window did not appear"; }
x_session_focus "$main" || fail "the main window did not take the focus"
xdotool key ctrl+p
box=$(x_session_find_window 15 '^Numlet$') || { alive; fail "Ctrl+P without a printer showed no message"; }
x_session_expect_inside "$box" "the message box"
x_session_focus "$box" || fail "the message box did not take the focus"
xdotool key Return
preview=$(x_session_find_window 15 '^打印预览$') ||
    { alive; fail "after \"没有找到打印机!\" no preview opened"; }
x_session_expect_inside "$preview" "the print preview"
x_session_focus "$preview" || fail "the preview did not take the focus"

# Enter presses the default button, "导出PDF…": there is nothing to print on.
xdotool key Return
dialog=$(x_session_find_window 15 '^导出PDF$') || { alive; fail "Enter in the preview offered no PDF export"; }
x_session_focus "$dialog" || fail "the file dialog did not take the focus"
xdotool key ctrl+a
xdotool type --delay 20 "$work/parts.pdf"
xdotool key Return
x_session_wait 15 test -s "$work/parts.pdf" || fail "the export wrote no PDF"
gone '^导出PDF$' || fail "the file dialog stayed open"
pdfinfo "$work/parts.pdf" | grep -q '(A4)' || fail "the PDF is not on A4 paper: $(pdfinfo "$work/parts.pdf")"
[[ $(pdftotext "$work/parts.pdf" - | tr -d '[:space:]') == *"+1090'主板"* ]] || fail "the PDF lacks the document"

# The focus is back on "导出PDF…"; backwards past "打印机…", which is off, lies "关闭".
x_session_focus "$preview" || fail "the preview did not take the focus back"
xdotool key shift+Tab space
gone '^打印预览$' || fail "Shift+Tab, Space from 导出PDF did not close the preview: the printer choice is on"
x_session_find_window 1 '^打印$' >/dev/null && fail "a print dialog opened without a printer"
alive
echo "e2e_print_without_printer: passed"
