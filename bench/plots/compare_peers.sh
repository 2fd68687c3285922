#!/usr/bin/env bash
# The plots of examples/plots beside the same pictures written for gnuplot and
# for matplotlib (the scripts here): each one's lines (not blank, not a comment),
# its time (the fastest of three runs) and, under valgrind, the instructions
# tavrix and gnuplot run for it (callgrind's count), as a table.
#   bench/plots/compare_peers.sh [path/to/tavrix]   (default build/src/tavrix, a Release build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tavrix=$(realpath "${1:-$here/../../build/src/tavrix}")
plots=$here/../../examples/plots
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp "$plots"/*.csv "$out"
export QT_QPA_PLATFORM=offscreen MPLBACKEND=Agg
# Debian's python3 has python3-matplotlib; the one on the PATH may be a private one.
python=python3
/usr/bin/python3 -c 'import matplotlib, numpy' 2>/dev/null && python=/usr/bin/python3

lines() { grep -cvE "^[[:space:]]*($2|$)" "$1"; }
fastest() { # seconds of the fastest of three runs of the command, in $out
  local best="" t
  for _ in 1 2 3; do
    /usr/bin/time -f %e -o time.txt "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    t=$(tail -1 time.txt)
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
  done
  echo "$best"
}

instructions() { # the instructions callgrind counts for the command, in millions, in $out
  command -v valgrind >/dev/null || { echo -; return; }
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    awk '/Collected :/ { printf "%.0f", $NF / 1e6 }'
}

printf '%-16s %7s %7s %10s %6s %9s %9s %11s %9s %10s\n' plot tavrix gnuplot matplotlib ratio \
  "tavrix s" "gnuplot s" "matplotlib s" "tavrix MI" "gnuplot MI"
for listing in "$plots"/*.TAV; do
  name=$(basename "$listing" .TAV)
  t=$(lines "$listing" '!'); g=$(lines "$here/$name.gp" '#'); m=$(lines "$here/$name.py" '#')
  shorter=$(( g < m ? g : m ))
  cd "$out"
  ts=$(fastest "$tavrix" --run "$listing" -o "$name.png")
  gs=$(command -v gnuplot >/dev/null && fastest gnuplot "$here/$name.gp" || echo -)
  ms=$(fastest "$python" "$here/$name.py")
  ti=$(instructions "$tavrix" --run "$listing" -o "$name.png")
  gi=$(command -v gnuplot >/dev/null && instructions gnuplot "$here/$name.gp" || echo -)
  cd - >/dev/null
  printf '%-16s %7d %7d %10d %6.2f %9s %9s %11s %9s %10s\n' "$name" "$t" "$g" "$m" \
    "$(awk -v a="$t" -v b="$shorter" 'BEGIN { print a / b }')" "$ts" "$gs" "$ms" "$ti" "$gi"
done
