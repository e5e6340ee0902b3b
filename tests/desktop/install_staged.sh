#!/bin/bash
# A staged install as a desktop meets it: cmake --install into a scratch prefix, the file-type database updated
# there, then xdg-mime and Qt's QMimeDatabase must name a .qlc file application/x-numlet-document, its default
# program must be Numlet's entry, and the staged Numlet, given the file on its command line under Xvfb, must find its
# installed skins, calculate the document and, its bin folder mounted read-only as /usr/bin is for users, keep its
# settings in ~/.config/Numlet; the staged NumletS too calculates and keeps its settings in ~/.config/NumletS.
# Usage: install_staged.sh BUILD_DIR PATH/TO/desktop_mime_type_of
set -u
build=$1
mime_type_of=$2
data=$(cd "$(dirname "$0")/../full/data" && pwd)
work=$(mktemp -d)
numlet_pid=
read_only_bin=
source "$(dirname "$0")/../support/x_session.sh"

cleanup() {
    [ -n "$numlet_pid" ] && kill "$numlet_pid" 2>/dev/null
    x_session_stop
    wait 2>/dev/null
    [ -n "$read_only_bin" ] && umount "$read_only_bin"
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "install_staged: $*" >&2
    exit 1
}

for tool in update-mime-database update-desktop-database xdg-mime; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh installs it)"
done

stage="$work/stage"
cmake --install "$build" --prefix "$stage" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(cat "$work/install.log")"

expected=(bin/Numlet bin/NumletS bin/numlet-cli share/numlet/help.html share/numlet/Skin/标准.skn
    share/applications/org.numlet.Numlet.desktop share/applications/org.numlet.NumletS.desktop
    share/mime/packages/numlet.xml share/metainfo/org.numlet.Numlet.metainfo.xml
    share/metainfo/org.numlet.NumletS.metainfo.xml share/man/man1/numlet-cli.1.gz
    share/bash-completion/completions/numlet-cli)
for name in org.numlet.Numlet org.numlet.NumletS; do
    expected+=("share/icons/hicolor/scalable/apps/$name.svg")
    for size in 16 22 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/$name.png"); done
done
expected+=(share/icons/hicolor/scalable/mimetypes/application-x-numlet-document.svg
    share/icons/hicolor/48x48/mimetypes/application-x-numlet-document.png)
for path in "${expected[@]}"; do
    [ -s "$stage/$path" ] || fail "the install has no $path"
done
[ "$(file -b --mime-type "$stage/share/icons/hicolor/256x256/apps/org.numlet.Numlet.png")" = image/png ] ||
    fail "the 256 pixel icon is no PNG"
zcat "$stage/share/man/man1/numlet-cli.1.gz" | grep -q '^\.SH SUBCOMMANDS' || fail "the man page has no SUBCOMMANDS section"
zcat "$stage/share/man/man1/numlet-cli.1.gz" | grep -q 'numlet\\-cli calc \[\\-\\-decimals N\]' ||
    fail "the man page lacks the usage of calc"

update-mime-database "$stage/share/mime" >"$work/mime.log" 2>&1 || fail "update-mime-database failed: $(cat "$work/mime.log")"
update-desktop-database "$stage/share/applications" >"$work/desktop.log" 2>&1 ||
    fail "update-desktop-database failed: $(cat "$work/desktop.log")"
export XDG_DATA_DIRS="$stage/share:/usr/share"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

cp "$data/computer_parts.qlc" "$work/sample.qlc"
type=$(xdg-mime query filetype "$work/sample.qlc")
[ "$type" = application/x-numlet-document ] || fail "xdg-mime names sample.qlc '$type'"
type=$("$mime_type_of" "$work/sample.qlc")
[ "$type" = application/x-numlet-document ] || fail "QMimeDatabase names sample.qlc '$type'"
opener=$(xdg-mime query default application/x-numlet-document)
[ "$opener" = org.numlet.Numlet.desktop ] || fail "the default program of .qlc files is '$opener'"

# A bin folder the program cannot write in; where bind mounts are not allowed, the settings may lie beside it.
if mount --bind "$stage/bin" "$stage/bin" 2>/dev/null; then
    read_only_bin="$stage/bin"
    mount -o remount,bind,ro "$stage/bin" || fail "cannot make $stage/bin read-only"
else
    echo "install_staged: cannot bind-mount here (needs root); the settings location is not checked"
fi

# The staged Numlet, as the menu entry starts it: the document on its command line, the skins from share/numlet.
x_session_start 1280x1024
QT_QPA_PLATFORM=xcb "$stage/bin/Numlet" "$work/sample.qlc" >"$work/numlet.log" 2>&1 &
numlet_pid=$!
x_session_wait_for_numlet "$numlet_pid" "$work/numlet.log"
# The window matches its menu entry (StartupWMClass=Numlet) and carries the program icon.
wm_class=$(xprop -id "$window" WM_CLASS)
[[ "$wm_class" == *'"Numlet"' ]] || fail "the window's class is $wm_class"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window carries no 32 by 32 icon"

xdotool key F5
x_session_clipboard_is 6318.000 "the staged Numlet's F5"

# File, Exit; the settings it writes name the first installed skin, which it could only apply by finding it.
xdotool key alt+f
sleep 0.5
xdotool key q
for _ in $(seq 100); do
    kill -0 "$numlet_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$numlet_pid" 2>/dev/null && fail "the staged Numlet did not close through its File menu"
wait "$numlet_pid"
numlet_pid=
ini="$XDG_CONFIG_HOME/Numlet/Numlet.ini"
[ -z "$read_only_bin" ] && [ -f "$stage/bin/Numlet.ini" ] && ini="$stage/bin/Numlet.ini"
[ -f "$ini" ] || fail "the staged Numlet wrote no $ini"
skin=$(iconv -f GB18030 -t UTF-8 <"$ini" | tr -d '\r' | sed -n 's/^FormSkin=//p')
[ "$skin" = 标准 ] || fail "FormSkin is '$skin', expected 标准 from the installed skins"
# The staged NumletS: its window of its own class with its icon, a calculation, its settings beside Numlet's.
QT_QPA_PLATFORM=xcb "$stage/bin/NumletS" >"$work/numlets.log" 2>&1 &
numlet_pid=$!
numlets_window() { xdotool search --onlyvisible --class '^NumletS$' 2>/dev/null | head -n 1; }
window=
for _ in $(seq 150); do
    window=$(numlets_window)
    [ -n "$window" ] && break
    kill -0 "$numlet_pid" 2>/dev/null || fail "NumletS ended early: $(cat "$work/numlets.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "the staged NumletS showed no window"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "NumletS's window carries no 32 by 32 icon"
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
printf '' | xclip -selection clipboard
xdotool type --delay 40 '1 + 2'
xdotool key Return
x_session_clipboard_is 3.00 "the staged NumletS"
xdotool key alt+f
sleep 0.5
xdotool key q
for _ in $(seq 100); do
    [ -z "$(ps -o stat= -p "$numlet_pid" | grep -v '^Z')" ] && break
    sleep 0.1
done
wait "$numlet_pid" || fail "NumletS exited with an error: $(cat "$work/numlets.log")"
numlet_pid=
numlets_ini="$XDG_CONFIG_HOME/NumletS/NumletS.ini"
[ -z "$read_only_bin" ] && [ -f "$stage/bin/NumletS.ini" ] && numlets_ini="$stage/bin/NumletS.ini"
[ -f "$numlets_ini" ] || fail "the staged NumletS wrote no $numlets_ini"

echo "install_staged: ${#expected[@]} files installed, .qlc is application/x-numlet-document for xdg-mime and Qt," \
    "opened by org.numlet.Numlet.desktop; the staged Numlet calculated the document with its installed skin and" \
    "wrote $ini; the staged NumletS calculated 3.00 and wrote $numlets_ini"
