#!/usr/bin/env bash
# Times writing the picture of a 10,000-line listing as SVG and as PDF (the run
# plus the file), beside the same run written as PNG, and, when python3 has
# matplotlib, matplotlib's SVG and PDF back-ends drawing 10,000 lines on a page of
# the same size.
#   bench/run_export_bench.sh [path/to/tavrix]   (default build/src/tavrix, a Release build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tavrix=${1:-$here/../build/src/tavrix}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

best_of_three() { # command ...: the least nanoseconds of three runs
  local best=""
  for _ in 1 2 3; do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null
    t1=$(date +%s%N)
    local t=$(( t1 - t0 ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

report() { # label nanoseconds file
  awk -v l="$1" -v t="$2" -v b="$(stat -c %s "$3")" \
    'BEGIN { printf "%-28s %8.1f ms  %8.0f KB\n", l, t / 1e6, b / 1024 }'
}

for format in png svg pdf; do
  t=$(best_of_three "$tavrix" --run "$here/lines.TAV" -o "$out/lines.$format")
  report "tavrix 10,000 lines, $format" "$t" "$out/lines.$format"
done

python=""
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import matplotlib' 2>/dev/null; then python=$candidate; break; fi
done
if [ -n "$python" ]; then
  cat > "$out/lines.py" <<'PY'
import random, sys
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
from matplotlib.collections import LineCollection
random.seed(1)
fig = plt.figure(figsize=(15 / 2.54, 12 / 2.54))
ax = fig.add_axes([0, 0, 1, 1])
ax.set_xlim(0, 15)
ax.set_ylim(0, 12)
ax.axis("off")
# One artist per line, as the listing draws one statement per line.
for _ in range(10000):
    ax.plot([random.random() * 15, random.random() * 15],
            [random.random() * 12, random.random() * 12], color="black", linewidth=0.5)
fig.savefig(sys.argv[1])
PY
  for format in svg pdf; do
    t=$(best_of_three "$python" "$out/lines.py" "$out/mpl.$format")
    report "matplotlib 10,000 lines, $format" "$t" "$out/mpl.$format"
  done
  t=$(best_of_three "$python" -c 'import matplotlib; matplotlib.use("Agg"); import matplotlib.pyplot')
  awk -v t="$t" 'BEGIN { printf "%-28s %8.1f ms\n", "matplotlib import alone", t / 1e6 }'
else
  echo "matplotlib is not installed (apt-get install python3-matplotlib): no comparison"
fi
