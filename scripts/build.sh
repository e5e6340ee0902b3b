#!/usr/bin/env bash
# Configures and builds the Release tree in build/ (programs in build/bin/). NUMLET_WERROR=ON makes warnings errors.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release ${NUMLET_WERROR:+-DNUMLET_WERROR=$NUMLET_WERROR} >/dev/null
cmake --build build -j2
