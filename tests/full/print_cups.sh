#!/usr/bin/env bash
# Real printing: "立即打印" in the preview of a three-page document, through a private CUPS scheduler whose default
# queue writes PDF. One job named "Printing ...", three pages, every line's text in the PDF.
# Usage: print_cups.sh PATH-TO-full_print_cups_run
set -euo pipefail
run="$1"
work=$(mktemp -d /tmp/numlet-print.XXXXXX)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
source "$(dirname "$0")/../support/cups_session.sh"
cleanup() {
  cups_session_stop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

cups_session_start
pdf="$work/cups/out/printed.pdf"
cups_session_add_pdf_queue NumletPdf "$pdf"

QT_QPA_PLATFORM=offscreen NUMLET_PRINT_LINES="$work/lines.txt" "$run" || fail "the print run failed"
cups_session_wait_completed NumletPdf 1 30
[ -s "$pdf" ] || fail "the queue wrote no PDF: $(cat "$work/cups/log/error_log" 2>/dev/null)"

name=$(cups_session_job NumletPdf 1 job-name)
[ "$name" = "Printing ..." ] || fail "expected the job named 'Printing ...', got: '$name'"
[ -z "$(cups_session_job NumletPdf 2 job-state)" ] || fail "a second job was printed"
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 3 ] || fail "expected 3 printed pages, got '$pages'"

# Blanks are compared away: the text extraction spaces runs of characters as it measures them.
text=$(pdftotext "$pdf" - | tr -d '[:space:]')
count=0
while IFS= read -r line; do
  needle=${line//[[:space:]]/}
  [ -n "$needle" ] || continue
  [[ $text == *"$needle"* ]] || fail "the PDF lacks the line '$line'"
  count=$((count + 1))
done <"$work/lines.txt"
((count > 0)) || fail "no lines to look for"
echo "PASS: one job 'Printing ...', $pages pages, all $count lines in the PDF"
