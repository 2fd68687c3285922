#!/usr/bin/env bash
# Times a graph of 99 data sets of 250 rows each, read from one data file, with a
# line and a marker at every point, rendered to PNG by the batch runner (start-up
# included); and, when installed, the same data plotted by gnuplot and by the
# plotutils "graph" program, side by side. It also times a polar plot of 20 data
# sets of 250 points with markers against the same sets on straight axes.
# Times are the least of RUNS runs (default 7). With --callgrind it also counts
# the instructions of the 99-set graph in TAVRIX and in plotutils, which machine
# noise cannot move.
#   bench/run_graph_bench.sh [--callgrind] [path/to/tavrix]   (default build/src/tavrix, a Release build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
callgrind=no
if [ "${1:-}" = "--callgrind" ]; then callgrind=yes; shift; fi
tavrix=$(realpath "${1:-$here/../build/src/tavrix}")
runs=${RUNS:-7}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The data: column 0 is x = 0 .. 249, column n a curve of its own.
awk 'BEGIN {
  for (r = 0; r < 250; r++) {
    line = r
    for (n = 1; n <= 99; n++) line = line " " sprintf("%.4f", n + 20 * sin(r / 20 + n / 7))
    print line
  }
}' > "$out/sets.DAT"

{
  printf '! 99 data sets of 250 rows\nsize 30 20\nwindoworigin 0 0\npixelspercm 50\n'
  printf 'begin graph\n  size 30 20\n  data "sets.DAT"\n'
  printf '  xaxis min 0 max 250 dticks 50 dsubticks 10 dmidticks 0\n'
  printf '  yaxis min -20 max 120 dticks 20 dsubticks 5 dmidticks 0\n'
  for n in $(seq 1 99); do printf '  d%02d line marker fcircle size 0.06\n' "$n"; done
  printf 'end graph\n'
} > "$out/graph.TAV"

{
  printf '! 20 data sets of 250 points in a polar plot\nsize 20 20\nwindoworigin -10 -10\npixelspercm 50\n'
  printf 'amove 0 0\nbegin polarplot\n  size 20 20\n  data "sets.DAT"\n'
  printf '  aaxis min 0 max 250 dticks 25\n  raxis min -20 max 120 dticks 20\n'
  for n in $(seq 1 20); do printf '  d%02d marker fcircle size 0.06\n' "$n"; done
  printf 'end polarplot\n'
} > "$out/polar.TAV"

source "$here/timing.sh"
best_of_runs() { # milliseconds of the fastest of RUNS runs of a command; a failed run stops the bench
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  echo $(($(least_nanoseconds "$runs" "$@") / 1000000))
}

{
  printf '! the same 20 data sets of 250 points on straight axes\nsize 20 20\nwindoworigin 0 0\npixelspercm 50\n'
  printf 'begin graph\n  size 20 20\n  data "sets.DAT"\n'
  printf '  xaxis min 0 max 250\n  yaxis min -20 max 120\n'
  for n in $(seq 1 20); do printf '  d%02d marker fcircle size 0.06\n' "$n"; done
  printf 'end graph\n'
} > "$out/cartesian20.TAV"

cd "$out"
echo "tavrix   99 sets x 250 rows, lines and markers: $(best_of_runs "$tavrix" --run graph.TAV -o graph.png) ms"
if [ "$callgrind" = yes ]; then
  echo "tavrix   instructions:  $(instructions "$tavrix" --run graph.TAV -o graph.png)"
fi
echo "tavrix   polar, 20 sets x 250 points, markers:  $(best_of_runs "$tavrix" --run polar.TAV -o polar.png) ms"
echo "tavrix   the same 20 sets on straight axes:      $(best_of_runs "$tavrix" --run cartesian20.TAV -o cartesian20.png) ms"
if command -v gnuplot >/dev/null; then
  {
    printf 'set terminal pngcairo size 1501,1001\nset output "gnuplot.png"\nunset key\n'
    printf 'plot for [n=2:100] "sets.DAT" using 1:n with linespoints pointtype 7 pointsize 0.5\n'
  } > graph.gp
  echo "gnuplot  the same graph:                         $(best_of_runs gnuplot graph.gp) ms"
else
  echo "gnuplot  not installed"
fi
if command -v graph >/dev/null; then
  # plotutils reads one data set per block of x y pairs.
  awk '{ for (n = 2; n <= NF; n++) col[n] = col[n] $1 " " $n "\n" }
       END { for (n = 2; n <= 100; n++) printf "%s\n", col[n] }' sets.DAT > pairs.txt
  echo "graph    the same graph:                         $(best_of_runs sh -c 'graph -T png -m 1 -S 16 0.01 < pairs.txt > plotutils.png') ms"
  if [ "$callgrind" = yes ]; then
    echo "graph    instructions:  $(instructions graph -T png -m 1 -S 16 0.01 < pairs.txt)"
  fi
else
  echo "graph    (plotutils) not installed"
fi
