#!/usr/bin/env bash
# Times the batch runner on listings that draw many primitives and writes each
# picture as PNG. Reports the start-up plus empty-page time, and the time per
# primitive with the empty page's time taken off; beside the 10,000 lines, the same
# lines drawn by Pillow (bench/lines_pillow.py) when a python3 with PIL is there.
# Times are the fastest of 7 runs, the peers' runs interleaved with ours.
#
# With --callgrind it also counts the instructions of each whole run under
# callgrind (which machine noise cannot move), and of each run without its picture
# file, so that drawing and PNG writing can be judged apart:
#   drawing = run without picture - empty run without picture
#   PNG     = run with picture - run without picture
#   bench/run_draw_bench.sh [--callgrind] [path/to/tavrix]   (default build/src/tavrix, a Release build)
set -euo pipefail
callgrind=no
if [ "${1:-}" = "--callgrind" ]; then callgrind=yes; shift; fi
here=$(cd "$(dirname "$0")" && pwd)
tavrix=$(realpath "${1:-$here/../build/src/tavrix}")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen

python=$("$here/../scripts/pillow_python.sh")

ns() { # nanoseconds of one run of a command
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  t1=$(date +%s%N)
  echo $(( t1 - t0 ))
}

# best_of_7 VAR command... : the fastest of 7 runs, in nanoseconds, into VAR.
best_of_7() {
  local into=$1 fastest="" one; shift
  for _ in 1 2 3 4 5 6 7; do
    one=$(ns "$@")
    if [ -z "$fastest" ] || [ "$one" -lt "$fastest" ]; then fastest=$one; fi
  done
  printf -v "$into" '%s' "$fastest"
}

instructions() { # instructions callgrind counts for a command
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    awk '/Collected :/ { print $NF }'
}

best_of_7 empty "$tavrix" --run "$here/empty.TAV" -o "$out/picture.png"
awk -v t="$empty" 'BEGIN { printf "start-up and empty page: %.1f ms\n", t / 1e6 }'
for entry in lines:10000 circles:10000 beziers:1000 floodfill:20 solidbox:20 text:1000 markers:10000; do
  name=${entry%%:*}; count=${entry##*:}
  if [ "$name" = lines ] && [ -n "$python" ]; then
    # Interleaved: one of ours, one of Pillow's, seven times.
    t="" p=""
    for _ in 1 2 3 4 5 6 7; do
      a=$(ns "$tavrix" --run "$here/lines.TAV" -o "$out/picture.png")
      b=$(ns "$python" "$here/lines_pillow.py" "$out/pillow.png" "$count")
      if [ -z "$t" ] || [ "$a" -lt "$t" ]; then t=$a; fi
      if [ -z "$p" ] || [ "$b" -lt "$p" ]; then p=$b; fi
    done
  else
    best_of_7 t "$tavrix" --run "$here/$name.TAV" -o "$out/picture.png"
  fi
  awk -v n="$name" -v c="$count" -v t="$t" -v e="$empty" \
    'BEGIN { printf "%-8s %6d in %7.1f ms: %.2f us each\n", n, c, t / 1e6, (t - e) / 1e3 / c }'
  if [ "$name" = lines ]; then
    if [ -n "$python" ]; then
      awk -v p="$p" 'BEGIN { printf "  Pillow  the same lines, PNG written: %7.1f ms\n", p / 1e6 }'
    else
      echo "  Pillow  not installed (python3 with PIL)"
    fi
  fi
done

if [ "$callgrind" = yes ]; then
  printf '\ninstructions under callgrind (millions): whole run with PNG / without a picture file / drawing / PNG\n'
  e_png=$(instructions "$tavrix" --run "$here/empty.TAV" -o "$out/picture.png")
  e_none=$(instructions "$tavrix" --run "$here/empty.TAV")
  awk -v a="$e_png" -v b="$e_none" \
    'BEGIN { printf "%-9s %8.1f / %8.1f / %8s / %7.1f\n", "empty", a / 1e6, b / 1e6, "-", (a - b) / 1e6 }'
  for name in lines circles beziers floodfill solidbox text markers; do
    w=$(instructions "$tavrix" --run "$here/$name.TAV" -o "$out/picture.png")
    d=$(instructions "$tavrix" --run "$here/$name.TAV")
    awk -v n="$name" -v w="$w" -v d="$d" -v e="$e_none" \
      'BEGIN { printf "%-9s %8.1f / %8.1f / %8.1f / %7.1f\n", n, w / 1e6, d / 1e6, (d - e) / 1e6, (w - d) / 1e6 }'
  done
  if [ -n "$python" ]; then
    w=$(instructions "$python" "$here/lines_pillow.py" "$out/pillow.png")
    d=$(instructions "$python" "$here/lines_pillow.py" -)
    s=$(instructions "$python" "$here/lines_pillow.py" - 0)
    awk -v w="$w" -v d="$d" -v s="$s" \
      'BEGIN { printf "%-9s %8.1f / %8.1f / %8.1f / %7.1f   (Pillow; drawing = without picture - no lines)\n", "lines", w / 1e6, d / 1e6, (d - s) / 1e6, (w - d) / 1e6 }'
  fi
fi
