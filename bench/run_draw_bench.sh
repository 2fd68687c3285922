#!/usr/bin/env bash
# Times the batch runner on listings that draw many primitives and writes each
# picture as PNG. Reports the start-up plus empty-page time, and the time per
# primitive with the empty page's time taken off.
#   bench/run_draw_bench.sh [path/to/tavrix]   (default build/src/tavrix, a Release build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tavrix=${1:-$here/../build/src/tavrix}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

seconds() { # best of three runs of the batch runner on a listing
  local best=""
  for _ in 1 2 3; do
    local t0 t1
    t0=$(date +%s%N)
    "$tavrix" --run "$1" -o "$out/picture.png" >/dev/null
    t1=$(date +%s%N)
    local t=$(( t1 - t0 ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

empty=$(seconds "$here/empty.TAV")
awk -v t="$empty" 'BEGIN { printf "start-up and empty page: %.1f ms\n", t / 1e6 }'
for entry in lines:10000 circles:10000 beziers:1000 floodfill:20 solidbox:20 text:1000 markers:10000; do
  name=${entry%%:*}; count=${entry##*:}
  t=$(seconds "$here/$name.TAV")
  awk -v n="$name" -v c="$count" -v t="$t" -v e="$empty" \
    'BEGIN { printf "%-8s %6d in %7.1f ms: %.2f us each\n", n, c, t / 1e6, (t - e) / 1e3 / c }'
done
