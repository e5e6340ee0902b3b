#!/usr/bin/env bash
# ./run.sh            installs what is missing, builds, starts Numlet
# ./run.sh simple     ... starts NumletS
# ./run.sh cli ARGS   ... runs numlet-cli ARGS
# ./run.sh package    ... builds the Debian package build/numlet_VERSION_ARCH.deb
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
case "${1:-}" in
  simple) shift; exec "$here/build/bin/NumletS" "$@" ;;
  cli) shift; exec "$here/build/bin/numlet-cli" "$@" ;;
  package) cd "$here/build" && exec cpack -G DEB ;;
  *) exec "$here/build/bin/Numlet" "$@" ;;
esac
