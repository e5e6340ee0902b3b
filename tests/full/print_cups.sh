#!/usr/bin/env bash
# Real printing: "立即打印" in the preview of a three-page document, through a private CUPS scheduler whose default
# queue writes PDF. One job named "Printing ...", three pages, every line's text in the PDF. Then a landscape job
# whose letters keep their shape, and a queue that refuses (rejecting, deleted, scheduler stopped) while the preview
# is open: reported, naming the printer, and no job.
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

QT_QPA_PLATFORM=offscreen NUMLET_PRINT_LINES="$work/lines.txt" "$run" printNowPrintsEveryPreviewPage ||
  fail "the print run failed"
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

# Width over height of the first word "line" in a PDF, to two decimals.
line_aspect() {
  pdftotext -bbox "$1" - | sed -n 's/.*<word xMin="\([0-9.]*\)" yMin="\([0-9.]*\)" xMax="\([0-9.]*\)" yMax="\([0-9.]*\)">line<.*/\1 \2 \3 \4/p' |
    awk 'NR == 1 { printf "%.2f", ($3 - $1) / ($4 - $2) }'
}
portrait=$(line_aspect "$pdf")
cp "$pdf" "$work/portrait.pdf"
QT_QPA_PLATFORM=offscreen "$run" landscapeJob || fail "the landscape run failed"
cups_session_wait_completed NumletPdf 2 30
size=$(pdfinfo "$pdf" | sed -n 's/^Page size: *//p')
landscape=$(line_aspect "$pdf")
# The PDF queue may deliver landscape as the page turned onto upright paper: the word then stands on its side.
read -r width _ height _ <<<"$size"
turned=$(awk -v w="$width" -v h="$height" -v a="$landscape" 'BEGIN { print (w > h) ? "no" : (a < 1 ? "yes" : "not landscape") }')
[ "$turned" != "not landscape" ] || fail "the job came out upright: $size, word width/height $landscape"
awk -v a="$portrait" -v b="$landscape" 'BEGIN { if (b < 1) b = 1 / b; d = a / b - 1; exit !(a > 1 && d < 0.03 && d > -0.03) }' ||
  fail "the letters changed shape on landscape paper: width/height $portrait upright, $landscape landscape"
echo "PASS: landscape job on $size (turned onto the paper: $turned), word width/height $portrait upright, $landscape landscape"

# A refusing queue: the run checks the report; here, no job reached the queue.
refused() {
  QT_QPA_PLATFORM=offscreen NUMLET_PRINT_BREAK="$1" NUMLET_CUPSD_PID="$cups_session_pid" "$run" refusedJobIsReported \
    >"$work/refused-$1.log" 2>&1 || fail "the refused print ($1) was not reported: $(cat "$work/refused-$1.log")"
  grep 'reported:' "$work/refused-$1.log"
}
refused reject
[ -z "$(cups_session_job NumletPdf 3 job-state)" ] || fail "a rejecting queue got a job"
cupsaccept NumletPdf
refused delete
cups_session_add_pdf_queue NumletPdf "$pdf"
refused stop
echo "PASS: a rejecting queue, a deleted queue and a stopped scheduler are reported"
