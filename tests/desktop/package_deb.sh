#!/bin/bash
# The Debian package from the built tree: CPack into a scratch folder, then the package must hold the programs,
# menu entries, file type, icons, man page and completion below /usr, depend on the libraries it links, and carry
# no maintainer scripts (the MIME, desktop and icon databases update through their own packages' triggers).
# Usage: package_deb.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "package_deb: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: $(ls "$work")"
deb=${debs[0]}

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for path in ./usr/bin/Numlet ./usr/bin/NumletS ./usr/bin/numlet-cli ./usr/share/numlet/help.html \
    ./usr/share/numlet/Skin/标准.skn ./usr/share/applications/org.numlet.Numlet.desktop \
    ./usr/share/applications/org.numlet.NumletS.desktop ./usr/share/mime/packages/numlet.xml \
    ./usr/share/metainfo/org.numlet.Numlet.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/org.numlet.Numlet.svg \
    ./usr/share/icons/hicolor/16x16/apps/org.numlet.NumletS.png \
    ./usr/share/icons/hicolor/256x256/mimetypes/application-x-numlet-document.png \
    ./usr/share/man/man1/numlet-cli.1.gz ./usr/share/bash-completion/completions/numlet-cli; do
    grep -qxF "$path" <<<"$contents" || fail "the package has no $path"
done

[ "$(dpkg-deb -f "$deb" Package)" = numlet ] || fail "the package is named '$(dpkg-deb -f "$deb" Package)'"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libgmp10 adwaita-icon-theme; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's#^\./##' | grep -v '^$' | sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "the control part holds '$control', expected only control and md5sums"
echo "package_deb: $(basename "$deb") holds the programs, entries, MIME file, icons and man page; Depends: $depends"
