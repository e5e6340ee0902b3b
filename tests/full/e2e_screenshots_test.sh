#!/bin/bash
# The demo screenshots taken end to end into a scratch folder (e2e_screenshots.sh), then each checked on its pixels
# by screenshot_check: the totals painted at the editor's right on at least as many lines as the demo shows
# totals, and the text in more than one colour.
# Usage: e2e_screenshots_test.sh PATH/TO/Numlet PATH/TO/xwd_to_png PATH/TO/screenshot_check
set -u
numlet=$1
converter=$2
check=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

XWD_TO_PNG=$converter bash "$(dirname "$0")/e2e_screenshots.sh" "$numlet" "$out" || exit 1
status=0
# The simple demo is one term on one line; the other two show a total beside every function and every part.
for shot in numlet-demo-simple.png:1 numlet-demo-functions.png:16 numlet.png:10; do
    "$check" "$out/${shot%%:*}" "${shot##*:}" || status=1
done
exit "$status"
