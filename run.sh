#!/usr/bin/env bash
# Builds TAVRIX in Release and runs it with the given arguments.
#   ./run.sh                       opens the program with examples/house.TAV loaded
#   ./run.sh LISTING.TAV           opens the program with that listing
#   ./run.sh --run LISTING.TAV     runs a listing without windows (see README)
# File names mean the folder run.sh is called from; the build's progress goes to
# standard error.
set -euo pipefail
project=$(cd "$(dirname "$0")" && pwd)
(
  cd "$project"
  scripts/install-deps.sh
  echo "run.sh: building TAVRIX (the first build takes a few minutes)" >&2
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVRIX_TESTS=OFF -DTAVRIX_BENCH=OFF >/dev/null
  cmake --build build -j"$(nproc)" >&2
) >&2
if (($# == 0)); then set -- "$project/examples/house.TAV"; fi
exec "$project/build/src/tavrix" "$@"
