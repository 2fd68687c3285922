#!/usr/bin/env bash
# Reads and plots a CSV file of 1,000,000 rows and 3 columns (x and two series,
# lines only) to PNG with the batch runner, and reports the time and the peak
# memory (from /usr/bin/time -v), beside the memory of an empty listing (the
# start-up) and the file's size; and, when gnuplot is installed, gnuplot's time
# and memory for the same file and picture. Then the same for a histogram of a
# file of 10,000,000 values, one a row ("hist", its bins chosen).
#   bench/run_datafile_bench.sh [path/to/tavrix]   (default build/src/tavrix, a Release build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tavrix=$(realpath "${1:-$here/../build/src/tavrix}")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$out"

rows=1000000
awk -v rows=$rows 'BEGIN {
  print "x,slow,fast"
  for (r = 0; r < rows; r++)
    printf "%d,%.4f,%.4f\n", r, 50 + 40 * sin(r / 50000), 50 + 20 * sin(r / 3000)
}' > big.csv

{
  printf '! a million rows of a CSV file, two lines\nsize 30 20\nwindoworigin 0 0\npixelspercm 50\n'
  printf 'begin graph\n  size 30 20\n  data "big.csv"\n'
  printf '  xaxis min 0 max %d dticks 200000 dsubticks 100000 dmidticks 0\n  yaxis min 0 max 100 dticks 10\n' $rows
  printf '  d01 line linecolor red\n  d02 line linecolor blue\nend graph\n'
} > big.TAV
printf '! nothing\nsize 30 20\nwindoworigin 0 0\npixelspercm 50\n' > empty.TAV

# "seconds peak-kB" of one run of a command.
measure() {
  /usr/bin/time -v "$@" >/dev/null 2>time.txt || { cat time.txt >&2; echo "failed: $*" >&2; exit 1; }
  local wall kb
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' time.txt)
  kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' time.txt)
  echo "$wall $kb"
}
best_of_three() { # the fastest of three runs, with its peak memory
  local best="" line
  for _ in 1 2 3; do
    line=$(measure "$@")
    if [ -z "$best" ] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then best=$line; fi
  done
  echo "$best"
}

size_kb=$(( $(stat -c %s big.csv) / 1024 ))
read -r _ empty_kb <<<"$(measure "$tavrix" --run empty.TAV -o empty.png)"
read -r t_sec t_kb <<<"$(best_of_three "$tavrix" --run big.TAV -o big.png)"
echo "file                          $rows rows x 3 columns, $size_kb kB"
echo "tavrix   start-up (empty)     peak ${empty_kb} kB"
echo "tavrix   read and plot        ${t_sec} s, peak ${t_kb} kB, beyond start-up $(( t_kb - empty_kb )) kB" \
     "($(awk -v a=$(( t_kb - empty_kb )) -v b=$size_kb 'BEGIN { printf "%.2f", a / b }') x the file)"
if command -v gnuplot >/dev/null; then
  {
    printf 'set terminal pngcairo size 1500,1000\nset output "gnuplot.png"\nunset key\n'
    printf 'set datafile separator ","\nset key autotitle columnhead\nunset key\n'
    printf 'set xrange [0:%d]\nset yrange [0:100]\n' $rows
    printf 'plot "big.csv" using 1:2 with lines lc rgb "red", "" using 1:3 with lines lc rgb "blue"\n'
  } > big.gp
  read -r g_sec g_kb <<<"$(best_of_three gnuplot big.gp)"
  echo "gnuplot  the same picture     ${g_sec} s, peak ${g_kb} kB"
else
  echo "gnuplot  not installed (apt-get install gnuplot-nox, for the benchmark only)"
fi

values=10000000
awk -v n=$values 'BEGIN { srand(1); for (i = 0; i < n; i++) {
  s = 0; for (k = 0; k < 12; k++) s += rand(); printf "%.3f\n", 50 + 10 * (s - 6) } }' > values.DAT
printf '! a histogram of ten million values\nsize 30 20\nwindoworigin 0 0\npixelspercm 50\nbegin graph\n  size 30 20\n  data "values.DAT"\n  xaxis auto\n  yaxis auto\n  d00 hist fillcolor lightblue\nend graph\n' > hist.TAV
hist_kb=$(( $(stat -c %s values.DAT) / 1024 ))
read -r h_sec h_kb <<<"$(best_of_three "$tavrix" --run hist.TAV -o hist.png)"
echo "file                          $values values, $hist_kb kB"
echo "tavrix   histogram            ${h_sec} s, peak ${h_kb} kB" \
     "($(awk -v a=$h_kb -v b=$hist_kb 'BEGIN { printf "%.2f", a / b }') x the file, start-up included)"
