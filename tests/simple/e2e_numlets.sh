#!/usr/bin/env bash
# End to end: the real NumletS on its own Xvfb display (with NUMLET_E2E_WM=openbox, under a window manager). Types
# "1,000 + 2 =" and Enter, expects "1002.00" on the X clipboard, closes through the File menu by keyboard and expects
# NumletS.ini with its 16 keys beside the program.
# The program runs from a copy in a temporary folder, so the build's bin folder gets no settings file.
set -euo pipefail

program="${1:?usage: e2e_numlets.sh path/to/NumletS}"

work="$(mktemp -d)"
app_pid=""
fail() { echo "e2e_numlets: $*" >&2; exit 1; }
source "$(dirname "$0")/../support/x_session.sh"
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  x_session_stop
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

wait_for() { x_session_wait "$@"; }

x_session_start 1024x768

mkdir -p "$work/bin" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/bin/NumletS"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
"$work/bin/NumletS" >"$work/app.log" 2>&1 &
app_pid=$!

find_window() { xdotool search --onlyvisible --name 'Numlet v6.9' 2>/dev/null | head -n1; }
window_shown() { [[ -n "$(find_window)" ]]; }
wait_for 20 window_shown || { echo "no NumletS window"; cat "$work/app.log"; exit 1; }
window="$(find_window)"
sleep 0.5
xdotool windowfocus --sync "$window"

xdotool type --delay 40 '1,000 + 2 ='
xdotool key Return

clipboard() { xclip -selection clipboard -o 2>/dev/null || true; }
result_copied() { [[ "$(clipboard)" == "1002.00" ]]; }
if ! wait_for 10 result_copied; then
  echo "clipboard holds '$(clipboard)', expected '1002.00'"; exit 1
fi

# File menu by its mnemonic, then its Exit item by its own.
xdotool key alt+f
sleep 0.5
xdotool key q
# An exited child stays a zombie until waited for, so look at its state rather than at kill -0.
exited() { local state; state="$(ps -o stat= -p "$1" 2>/dev/null || true)"; [[ -z "$state" || "$state" == Z* ]]; }
wait_for 15 exited "$app_pid" || { echo "NumletS did not close"; exit 1; }
wait "$app_pid" || { echo "NumletS exited with an error"; cat "$work/app.log"; exit 1; }
app_pid=""

ini="$work/bin/NumletS.ini"
[[ -f "$ini" ]] || { echo "no NumletS.ini beside the program"; exit 1; }
keys="$(tr -d '\r' <"$ini" | sed -n '/^\[NumletS\]$/,/^\[/{/=/s/=.*//p}' | paste -sd' ')"
expected="MainFormWindowState MainFormLeft MainFormTop MainFormWidth MainFormHeight BgColor FontColor FontSize FontName FontStyle Decimals ClearInputAndResult AutoAdd AutoCopy FiltrateComma KeepSpace KeepHistory"
if [[ "$keys" != "$expected" ]]; then
  echo "NumletS.ini keys: $keys"; cat "$ini"; exit 1
fi
echo "NumletS end to end: ok"
