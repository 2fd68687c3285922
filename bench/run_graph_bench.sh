#!/usr/bin/env bash
# Times a graph of 99 data sets of 250 rows each, read from one data file, with a
# line and a marker at every point, rendered to PNG by the batch runner (start-up
# included), and a polar plot of the same 99 sets drawn the same way; and, when
# installed, the same data plotted by gnuplot and by the plotutils "graph" program
# (which has no polar axes: its straight-axes graph of the same sets stands beside
# both), side by side. Times are the least and the mean of RUNS runs (default 7).
# With --callgrind it also counts the instructions of both plots in TAVRIX and of
# the graph in plotutils, which machine noise cannot move.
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
  printf '! the same 99 data sets in a polar plot\nsize 20 20\nwindoworigin -10 -10\npixelspercm 50\n'
  printf 'amove 0 0\nbegin polarplot\n  size 20 20\n  data "sets.DAT"\n'
  printf '  aaxis min 0 max 250 dticks 25\n  raxis min -20 max 120 dticks 20\n'
  for n in $(seq 1 99); do printf '  d%02d line marker fcircle size 0.06\n' "$n"; done
  printf 'end polarplot\n'
} > "$out/polar.TAV"

source "$here/timing.sh"
times_of_runs() { # the least and the mean milliseconds of RUNS runs of a command; a failed run stops the bench
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  local best="" total=0
  for _ in $(seq "$runs"); do
    local t0 t1 t
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    t=$((t1 - t0))
    total=$((total + t))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "least $((best / 1000000)) ms, mean $((total / runs / 1000000)) ms"
}

cd "$out"
echo "tavrix   99 sets x 250 rows, lines and markers:  $(times_of_runs "$tavrix" --run graph.TAV -o graph.png)"
if [ "$callgrind" = yes ]; then
  echo "tavrix   instructions:  $(instructions "$tavrix" --run graph.TAV -o graph.png)"
fi
echo "tavrix   the same sets in a polar plot:          $(times_of_runs "$tavrix" --run polar.TAV -o polar.png)"
if [ "$callgrind" = yes ]; then
  echo "tavrix   instructions:  $(instructions "$tavrix" --run polar.TAV -o polar.png)"
fi
if command -v gnuplot >/dev/null; then
  {
    printf 'set terminal pngcairo size 1501,1001\nset output "gnuplot.png"\nunset key\n'
    printf 'plot for [n=2:100] "sets.DAT" using 1:n with linespoints pointtype 7 pointsize 0.5\n'
  } > graph.gp
  echo "gnuplot  the same graph:                         $(times_of_runs gnuplot graph.gp)"
else
  echo "gnuplot  not installed"
fi
if command -v graph >/dev/null; then
  # plotutils reads one data set per block of x y pairs.
  awk '{ for (n = 2; n <= NF; n++) col[n] = col[n] $1 " " $n "\n" }
       END { for (n = 2; n <= 100; n++) printf "%s\n", col[n] }' sets.DAT > pairs.txt
  echo "graph    the same graph:                         $(times_of_runs sh -c 'graph -T png -m 1 -S 16 0.01 < pairs.txt > plotutils.png')"
  if [ "$callgrind" = yes ]; then
    echo "graph    instructions:  $(instructions graph -T png -m 1 -S 16 0.01 < pairs.txt)"
  fi
else
  echo "graph    (plotutils) not installed"
fi
