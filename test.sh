#!/usr/bin/env bash
# Builds TAVRIX with its tests (AddressSanitizer and UndefinedBehaviorSanitizer on)
# and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTAVRIX_SANITIZE=ON -DTAVRIX_TESTS=ON \
      -DTAVRIX_BENCH=ON
cmake --build build-test -j"$(nproc)"
cd build-test
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j"$(nproc)" "$@"
