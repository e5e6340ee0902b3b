# Sourced by the end-to-end scripts: starts a private Xvfb display (and, with NUMLET_E2E_WM=openbox, a window
# manager on it) and stops both on exit. Needs $work (a scratch folder) and a fail function from the caller, or
# x_session_script (at the end) to set both up.
#
# Xvfb runs with -noreset: by default it resets when its last client disconnects, and a reset drops every
# connection accepted in the same wake-up, so a readiness probe that leaves just as the program connects
# could cost the program its display.

x_session_pids=()

x_session_stop() {
  local pid
  for pid in "${x_session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  x_session_pids=()
}

# Waits up to $1 seconds for the command after it to succeed.
x_session_wait() {
  local seconds="$1"; shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# x_session_start WIDTHxHEIGHT: exports DISPLAY for a fresh display, or fails the test.
x_session_start() {
  local size="$1"
  # The programs keep data (unsaved text for after a crash) under the user's data folder: each session has its own,
  # so that no test meets the user's files or another test's, unless the script chose a folder of its own in $work.
  case "${XDG_DATA_HOME:-}" in
    "$work"/*) ;;
    *) export XDG_DATA_HOME="$work/xdg-data" ;;
  esac
  mkdir -p "$XDG_DATA_HOME"
  for tool in Xvfb xdotool xclip; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
  # Xvfb picks a free display itself and reports it, so parallel tests never race for one.
  exec 9>"$work/display"
  Xvfb -displayfd 9 -noreset -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  x_session_pids+=($!)
  local xvfb_pid=$!
  exec 9>&-
  x_session_wait 15 test -s "$work/display" || fail "Xvfb reported no display: $(cat "$work/xvfb.log")"
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  x_session_wait 15 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "display $DISPLAY never answered"

  case "${NUMLET_E2E_WM:-}" in
    "") ;;
    openbox)
      command -v openbox >/dev/null || fail "openbox is not installed"
      openbox --sm-disable >"$work/openbox.log" 2>&1 &
      x_session_pids+=($!)
      # The window manager is ready once it owns the screen's WM selection and says so on the root window.
      x_session_wait 15 x_session_wm_ready || fail "openbox did not start: $(cat "$work/openbox.log")"
      ;;
    *) fail "unknown window manager '$NUMLET_E2E_WM'" ;;
  esac
}

x_session_wm_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# x_session_find_window SECONDS TITLE_REGEX: prints the id of a visible window whose title matches, waiting up to
# SECONDS for one to appear; returns 1 when none does.
x_session_find_window() {
  local deadline=$((SECONDS + $1)) id
  while :; do
    id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# x_session_focus WINDOW: gives WINDOW the keyboard focus and waits up to 10 seconds until the server says it has it.
x_session_focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null
  x_session_wait 10 x_session_has_focus "$1"
}

x_session_has_focus() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# True while a drop-down menu (a menu bar's menu opened by keyboard or mouse) is on the screen.
x_session_menu_open() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DROPDOWN_MENU' && return 0
  done
  return 1
}

# x_session_wait_for_numlet PID LOG: waits for Numlet's main window, which appears after the one-second splash, and
# gives it the focus; sets window to its id, or fails the test.
x_session_wait_for_numlet() {
    window=
    for _ in $(seq 150); do
        window=$(xdotool search --onlyvisible --name '^Numlet v6\.9$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        kill -0 "$1" 2>/dev/null || fail "Numlet ended early: $(cat "$2")"
        sleep 0.1
    done
    [ -n "$window" ] || fail "the main window did not appear"
    sleep 0.5
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}

# x_session_clipboard_is EXPECTED WHAT: waits up to five seconds for text on the clipboard, which must then be
# EXPECTED, or fails the test naming WHAT put it there.
x_session_clipboard_is() {
    local result=
    for _ in $(seq 50); do
        result=$(xclip -o -selection clipboard 2>/dev/null)
        [ -n "$result" ] && break
        sleep 0.1
    done
    [ "$result" = "$1" ] || fail "$2 put '$result' on the clipboard, expected $1"
}

# x_session_script NAME: how an end-to-end script that runs one Numlet at a time begins: $work, a scratch folder;
# $numlet_pid, empty until the program is started; fail, which reports as NAME and ends the script; and, on exit,
# the end of the program, the display and the scratch folder.
x_session_script() {
    x_session_script_name=$1
    work=$(mktemp -d)
    numlet_pid=
    fail() {
        echo "$x_session_script_name: $*" >&2
        exit 1
    }
    trap x_session_script_cleanup EXIT
}

x_session_script_cleanup() {
    [ -n "$numlet_pid" ] && kill "$numlet_pid" 2>/dev/null
    x_session_stop
    wait 2>/dev/null
    rm -rf "$work"
}

# x_session_frame_of WINDOW: "x y width height" of the window manager's frame around WINDOW (its ancestor just
# below the root window), or of WINDOW itself when it is not framed.
x_session_frame_of() {
    local id=$1 parent root
    root=$(x_session_root)
    while parent=$(x_session_parent "$id") && [ -n "$parent" ] && [ "$parent" != "$root" ]; do id=$parent; done
    xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } /Border width/ { b = $NF }
        END { print x, y, w + 2 * b, h + 2 * b }'
}

x_session_parent() {
    xwininfo -children -id "$1" 2>/dev/null | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p'
}

x_session_root() {
    xwininfo -children -root | sed -n 's/^ *Root window id: \(0x[0-9a-f]*\).*/\1/p'
}

# True once a window manager has put WINDOW in a frame of its own.
x_session_framed() {
    local parent
    parent=$(x_session_parent "$1")
    [ -n "$parent" ] && [ "$parent" != "$(x_session_root)" ]
}

# True when the frame of WINDOW lies wholly on the screen.
x_session_frame_inside() {
    local x y w h sw sh
    read -r x y w h < <(x_session_frame_of "$1")
    read -r sw sh < <(xdotool getdisplaygeometry)
    ((x >= 0 && y >= 0 && x + w <= sw && y + h <= sh))
}

# x_session_expect_inside WINDOW WHAT: once WINDOW is framed and the program has had a moment to place it again
# with its frame, the frame lies on the screen; else the test fails naming WHAT.
x_session_expect_inside() {
    x_session_wait 10 x_session_framed "$1" || fail "$2 was never framed"
    x_session_wait 3 x_session_frame_inside "$1"
    x_session_frame_inside "$1" ||
        fail "$2 is not within the $(xdotool getdisplaygeometry | tr ' ' x) screen: frame at $(x_session_frame_of "$1")"
    echo "$2: frame $(x_session_frame_of "$1")"
}
