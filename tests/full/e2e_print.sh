#!/bin/bash
# End-to-end printing with the real Numlet under its own Xvfb (with NUMLET_E2E_WM=openbox, under a window manager)
# and a private CUPS scheduler: the demo document on the command line, Ctrl+P opens the preview, Enter prints (the
# focus is on "立即打印"), Escape closes the preview; one job "Printing ..." holds the document's lines. Then
# "文件 → 导出PDF…" (Ctrl+Shift+E) writes the same pages to a PDF file chosen in the file dialog.
# Usage: e2e_print.sh PATH/TO/Numlet
set -u
numlet=$1
data=$(cd "$(dirname "$0")/data" && pwd)
work=$(mktemp -d)
numlet_pid=
source "$(dirname "$0")/../support/x_session.sh"
source "$(dirname "$0")/../support/cups_session.sh"

cleanup() {
    [ -n "$numlet_pid" ] && kill "$numlet_pid" 2>/dev/null
    x_session_stop
    cups_session_stop
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "e2e_print: $*" >&2
    exit 1
}

# Waits up to 5 seconds for a window named $1 to be visible (or, with "gone", not).
wait_window() {
    local name="$1" want="${2:-shown}"
    for _ in $(seq 50); do
        if xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; then
            [ "$want" = shown ] && return 0
        else
            [ "$want" = gone ] && return 0
        fi
        sleep 0.1
    done
    return 1
}

cp "$numlet" "$work/Numlet" || fail "cannot copy $numlet"
cp "$data/computer_parts.qlc" "$work/parts.qlc"

cups_session_start
pdf="$work/cups/out/printed.pdf"
cups_session_add_pdf_queue NumletPdf "$pdf"
x_session_start 1280x1024

QT_QPA_PLATFORM=xcb "$work/Numlet" "$work/parts.qlc" >"$work/numlet.log" 2>&1 &
numlet_pid=$!
x_session_wait_for_numlet "$numlet_pid" "$work/numlet.log"

xdotool key ctrl+p
wait_window '^打印预览$' || fail "Ctrl+P opened no preview"
sleep 0.5
xdotool key Return
cups_session_wait_completed NumletPdf 1 30
wait_window '^打印预览$' || fail "the preview closed on printing"
xdotool key Escape
wait_window '^打印预览$' gone || fail "Escape did not close the preview"

name=$(cups_session_job NumletPdf 1 job-name)
[ "$name" = "Printing ..." ] || fail "expected the job named 'Printing ...', got: '$name'"
[ -z "$(cups_session_job NumletPdf 2 job-state)" ] || fail "Enter printed more than one job"
text=$(pdftotext "$pdf" - | tr -d '[:space:]')
for needle in "1390'CPU" "+1090'主板" "+30'鼠标" "'请点击[计算]或者按[F5]或者按[F9]计算结果."; do
    [[ $text == *"$needle"* ]] || fail "the printed PDF lacks '$needle'"
done

exported="$work/exported.pdf"
# Without a window manager the closed preview hands the focus back to no one.
x_session_focus "$window" || fail "the main window did not take the focus back"
xdotool key ctrl+shift+e
wait_window '^导出PDF$' || fail "Ctrl+Shift+E opened no file dialog"
sleep 0.5
xdotool type --delay 20 "$exported"
xdotool key Return
for _ in $(seq 50); do
    [ -s "$exported" ] && break
    sleep 0.1
done
[ -s "$exported" ] || fail "the export wrote no PDF"
wait_window '^导出PDF$' gone || fail "the file dialog stayed open"
[ "$(pdfinfo "$exported" | sed -n 's/^Pages: *//p')" = "$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')" ] ||
    fail "the export and the print differ in pages"
text=$(pdftotext "$exported" - | tr -d '[:space:]')
for needle in "1390'CPU" "+1090'主板" "+30'鼠标"; do
    [[ $text == *"$needle"* ]] || fail "the exported PDF lacks '$needle'"
done
ls -a "$work" | grep -q '\.part$\|numlet-save' && fail "the export left a temporary file"
echo "e2e_print: passed"
