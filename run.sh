#!/usr/bin/env bash
# Builds TAVRIX in Release and runs it with the given arguments.
#   ./run.sh                       opens the program with examples/house.TAV loaded
#   ./run.sh LISTING.TAV           opens the program with that listing
#   ./run.sh --run LISTING.TAV     runs a listing without windows (see README)
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVRIX_TESTS=OFF -DTAVRIX_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
if (($# == 0)); then set -- examples/house.TAV; fi
exec build/src/tavrix "$@"
