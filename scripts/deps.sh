#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; skips what is already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev libgmp-dev
  qt6-base-dev qt6-base-dev-tools libcups2-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth xdotool xclip x11-utils x11-apps openbox fonts-wqy-microhei
  cups cups-client cups-bsd cups-ipp-utils printer-driver-cups-pdf poppler-utils
  adwaita-icon-theme desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl help2man dpkg-dev file
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
