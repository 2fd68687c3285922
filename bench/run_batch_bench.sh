#!/usr/bin/env bash
# Many small plots: 2,000 listings, each a box, a circle, a line and a graph of a
# data file of 10 rows of its own, drawn to PNG
#   1. by one tavrix --batch process, one job at a time,
#   2. by one tavrix --run process per listing, one after another,
#   3. when installed, by one gnuplot process drawing the same 2,000 plots (a
#      rectangle, a circle, a line and the 10 rows) to PNG;
# each as plots per second of processor time (one core's rate);
# and the resident memory of one --batch process over 10,000 jobs (the 2,000
# listings five times), sampled as it runs: the growth from the first sample
# after 1,000 jobs to the largest at the end.
#   bench/run_batch_bench.sh [path/to/tavrix]   (default build/src/tavrix, a Release build)
# COUNT sets the number of listings (default 2000), ROUNDS the repeats of the
# memory run (default 5).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tavrix=$(realpath "${1:-$here/../build/src/tavrix}")
count=${COUNT:-2000}
rounds=${ROUNDS:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen

mkdir "$out/plots"
for ((i = 0; i < count; ++i)); do
  awk -v i="$i" 'BEGIN { for (r = 1; r <= 10; r++) printf "%d %.3f\n", r, (r * (i % 7 + 1)) % 11 }' \
    > "$out/plots/p$i.DAT"
  cat > "$out/plots/p$i.TAV" <<EOF
! plot $i
size 8 6
windoworigin 0 0
pixelspercm 40
amove 0.5 0.5
box 7 5
amove 4 3
circle 1
amove 0.5 0.5
aline 7.5 5.5
amove 1 1
begin graph
  size 6 4
  data "p$i.DAT"
  d01 line marker fcircle size 0.08
end graph
EOF
  printf 'p%d.TAV\tp%d.png\n' "$i" "$i" >> "$out/plots/jobs.txt"
done

# The processor time (user and system, children included) of one run, in
# seconds: on a machine that others share, the wall time would count their work.
seconds() { # function name
  /usr/bin/time -f '%U + %S' -o "$out/time" bash -c "$(declare -f "$1"); $1"
  bc -l < "$out/time"
}
rate() { echo "scale=1; $count / $1" | bc -l; }

export tavrix out count
in_one_process() { "$tavrix" --batch "$out/plots/jobs.txt" --jobs 1 > "$out/batch.jsonl"; }
batch=$(seconds in_one_process)
failed=$(grep -vc '"status": "ok"' "$out/batch.jsonl" || true)
[ "$failed" -eq 0 ] || { echo "$failed jobs failed:" >&2; grep -v '"status": "ok"' "$out/batch.jsonl" >&2; exit 1; }
printf '%-44s %7.2f s  %7s plots/s\n' "tavrix --batch" "$batch" "$(rate "$batch")"

one_by_one() {
  cd "$out/plots"
  for ((i = 0; i < count; ++i)); do "$tavrix" --run "p$i.TAV" -o "q$i.png"; done
}
single=$(seconds one_by_one)
printf '%-44s %7.2f s  %7s plots/s\n' "tavrix --run, a process per listing" "$single" "$(rate "$single")"
echo "  --batch / a process per listing: $(echo "scale=2; $single / $batch" | bc -l) x"

if command -v gnuplot > /dev/null; then
  {
    echo 'set terminal png size 320,240'
    echo 'unset key'
    for ((i = 0; i < count; ++i)); do
      echo "set output '$out/plots/g$i.png'"
      echo 'set object 1 rect from graph 0, graph 0 to graph 1, graph 1 fillstyle empty'
      echo 'set object 2 circle at graph 0.5, graph 0.5 size graph 0.12'
      echo 'set arrow 1 from graph 0, graph 0 to graph 1, graph 1 nohead'
      echo "plot '$out/plots/p$i.DAT' with linespoints pt 7"
    done
  } > "$out/plots/all.gp"
  in_gnuplot() { gnuplot "$out/plots/all.gp"; }
  gp=$(seconds in_gnuplot)
  printf '%-44s %7.2f s  %7s plots/s\n' "gnuplot, one process" "$gp" "$(rate "$gp")"
  echo "  --batch / gnuplot: $(echo "scale=2; $gp / $batch" | bc -l) x"
fi

# Memory over ROUNDS x COUNT jobs: the manifest read again and again, pictures
# written over.
for ((r = 0; r < rounds; ++r)); do cat "$out/plots/jobs.txt"; done > "$out/plots/many.txt"
"$tavrix" --batch "$out/plots/many.txt" > "$out/many.jsonl" &
pid=$!
first="" largest=0
while kill -0 "$pid" 2> /dev/null; do
  rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2> /dev/null || true)
  done_jobs=$(wc -l < "$out/many.jsonl")
  if [ -n "$rss" ]; then
    if [ -z "$first" ] && [ "$done_jobs" -ge 1000 ]; then first=$rss; fi
    if [ "$rss" -gt "$largest" ]; then largest=$rss; fi
  fi
  sleep 0.2
done
wait "$pid" || true
total=$(wc -l < "$out/many.jsonl")
echo "memory over $total jobs: ${first:-?} kB after 1,000 jobs, at most $largest kB" \
  "($(echo "scale=1; 100 * ($largest - ${first:-$largest}) / ${first:-$largest}" | bc -l) % more)"
