#!/bin/bash
# End to end under openbox: Numlet started with the dark skin named in a Numlet.ini that an earlier run wrote (the
# design's colours, no colours of the user's own) and a document on the command line. The window is dumped with
# xwd, and screenshot_check must find the editor dark and its text readable on it, as the skin's menus are.
# Usage: e2e_dark_skin.sh PATH/TO/Numlet PATH/TO/xwd_to_png PATH/TO/screenshot_check
set -u
numlet=$1
converter=$2
check=$3
data=$(cd "$(dirname "$0")/data" && pwd)
export NUMLET_E2E_WM=openbox
# shellcheck source=tests/support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
x_session_script e2e_dark_skin

cp "$numlet" "$work/Numlet" || fail "cannot copy $numlet"
cp -r "$(dirname "$numlet")/Skin" "$work/Skin" || fail "no Skin folder beside $numlet"
cp "$data/computer_parts.qlc" "$work/parts.qlc"
# Numlet.ini is in code page 936, as an earlier run left it: the design's colours and no record of a choice.
printf '[Numlet]\r\nMainFormWindowState=wsNormal\r\nMainFormWidth=902\r\nMainFormHeight=635\r\nBgColor=FFFFFF\r\nFontColor=000080\r\nFormSkin=深色\r\n' |
    iconv -f UTF-8 -t GB18030 >"$work/Numlet.ini" || fail "cannot write Numlet.ini"

x_session_start 1280x1024
command -v xwd >/dev/null || fail "xwd is not installed"

QT_QPA_PLATFORM=xcb "$work/Numlet" "$work/parts.qlc" >"$work/numlet.log" 2>&1 &
numlet_pid=$!
x_session_wait_for_numlet "$numlet_pid" "$work/numlet.log"
# Time to paint; the totals beside the lines are not what this test looks at (it asks for none).
sleep 1.5
xwd -id "$window" -silent >"$work/window.xwd" || fail "xwd could not dump the window"
"$converter" "$work/window.xwd" "$work/window.png" || fail "cannot convert the dump"
"$check" "$work/window.png" 0 dark || fail "the dark skin's editor is not dark and readable (above)"
echo "e2e_dark_skin: the editor is dark and its text readable"
