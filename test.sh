#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything and runs every test through CTest:
#  0. every C++ source in the style of .clang-format (scripts/format.sh rewrites them);
#  1. the Release tree (unit, window and end-to-end tests), every warning an error;
#  2. a clang tree with AddressSanitizer and UBSan: the window-free unit tests again, and each fuzz target for a bounded time.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
scripts/deps.sh
scripts/format.sh --check
NUMLET_WERROR=ON scripts/build.sh
ctest --test-dir build --output-on-failure -j2

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DNUMLET_FUZZ=ON -DNUMLET_BUILD_GUI=OFF -DNUMLET_BENCH=OFF -DNUMLET_WERROR=ON >/dev/null
cmake --build build-fuzz -j2
ctest --test-dir build-fuzz --output-on-failure -j2
