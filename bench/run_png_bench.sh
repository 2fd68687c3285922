#!/usr/bin/env bash
# The cost of starting the batch runner and writing a picture: the empty listing
# (bench/empty.TAV, a 751 x 601 page) to PNG beside `python3 -c pass`, the least
# of RUNS runs (default 7); with --callgrind also the instructions of both. Then
# the PNG file size of every example and bench listing, and, when a second
# (older) build is given, its sizes beside them and whether both decode to the
# same pixels (python3 with Pillow).
#   bench/run_png_bench.sh [--callgrind] [path/to/tavrix [path/to/older/tavrix]]
#   (default build/src/tavrix, a Release build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
callgrind=no
if [ "${1:-}" = "--callgrind" ]; then callgrind=yes; shift; fi
tavrix=$(realpath "${1:-$here/../build/src/tavrix}")
older=${2:+$(realpath "$2")}
python=/usr/bin/python3
runs=${RUNS:-7}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen

source "$here/timing.sh"
microseconds() { echo $(($(least_nanoseconds "$runs" "$@") / 1000)); }

empty=$(microseconds "$tavrix" --run "$here/empty.TAV" -o "$out/empty.png")
pass=$(microseconds "$python" -c pass)
awk -v e="$empty" -v p="$pass" 'BEGIN {
  printf "tavrix empty listing to PNG  %7.1f ms\npython3 -c pass              %7.1f ms\nratio %.2f\n", e / 1000, p / 1000, e / p }'
if [ "$callgrind" = yes ]; then
  ei=$(instructions "$tavrix" --run "$here/empty.TAV" -o "$out/empty.png")
  pi=$(instructions "$python" -c pass)
  awk -v e="$ei" -v p="$pi" 'BEGIN { printf "instructions: tavrix %d, python3 %d, ratio %.2f\n", e, p, e / p }'
fi

echo "PNG sizes (bytes)${older:+: this build, the older one, ratio}"
mkdir -p "$out/new" "$out/old"
total=0
total_old=0
for listing in "$here"/../examples/*.TAV "$here"/*.TAV; do
  name=$(basename "$(dirname "$listing")")_$(basename "$listing" .TAV)
  "$tavrix" --run "$listing" --answer ok -o "$out/new/$name.png" >/dev/null 2>&1 || true
  [ -f "$out/new/$name.png" ] || continue
  size=$(stat -c %s "$out/new/$name.png")
  total=$((total + size))
  if [ -n "$older" ]; then
    "$older" --run "$listing" --answer ok -o "$out/old/$name.png" >/dev/null 2>&1 || true
    old=$(stat -c %s "$out/old/$name.png")
    total_old=$((total_old + old))
    awk -v n="$name" -v s="$size" -v o="$old" 'BEGIN { printf "  %-32s %8d %8d  %.3f\n", n, s, o, s / o }'
  else
    printf '  %-32s %8d\n' "$name" "$size"
  fi
done
if [ -n "$older" ]; then
  awk -v s="$total" -v o="$total_old" 'BEGIN { printf "  %-32s %8d %8d  %.3f\n", "total", s, o, s / o }'
  if "$python" -c 'import PIL' 2>/dev/null; then
    "$python" - "$out/new" "$out/old" <<'PY'
import os, sys
from PIL import Image
new, old = sys.argv[1], sys.argv[2]
differ = [n for n in sorted(os.listdir(new))
          if Image.open(os.path.join(new, n)).convert("RGBA").tobytes()
          != Image.open(os.path.join(old, n)).convert("RGBA").tobytes()]
print("pixels: " + ("the same in every picture" if not differ else "different in " + ", ".join(differ)))
PY
  fi
else
  echo "  total $total"
fi
