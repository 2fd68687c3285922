#!/usr/bin/env bash
# Runs three computing workloads through the batch runner and the same work in
# Python 3, side by side, and prints seconds per million iterations (the N = 1
# run's time, which is start-up, taken off) and the ratio of our time to Python's.
# With --callgrind it also counts instructions per iteration under callgrind,
# which machine noise cannot move (N = 1 against N = CALLGRIND_N).
#
#   loop: x = x+sin(i)*2+sqrt(i), and if (x>1000000) x = x-1000000 (radians)
#   str:  s$ = s$+num$(i)+c$ with c$ = ","; when len(s$)>1000 the length goes
#         to a total and the string is emptied
#   call: a subroutine with two parameters doing t0 = t0+p*q, called with i and 0.5
#
#   bench/run_speed_bench.sh [--callgrind] [path/to/tavrix]
#   (default build-rel/src/tavrix, a Release build; N defaults to 1,000,000)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
callgrind=no
if [ "${1:-}" = "--callgrind" ]; then callgrind=yes; shift; fi
tavrix=${1:-$here/../build-rel/src/tavrix}
python=/usr/bin/python3
n=${N:-1000000}
cgn=${CALLGRIND_N:-100000}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen

header='! speed benchmark
size 15 12
windoworigin 0 0
pixelspercm 50'

listing() { # workload N
  echo "$header"
  case $1 in
  loop) printf '%s\n' 'radians' 'x = 0' "for i = 1 to $2" 'x = x+sin(i)*2+sqrt(i)' \
          'if (x>1000000)' 'x = x-1000000' 'endif' 'next' ;;
  str) printf '%s\n' 'c$ = ","' 's$ = ""' 't = 0' "for i = 1 to $2" 's$ = s$+num$(i)+c$' \
          'if (len(s$)>1000)' 't = t+len(s$)' 's$ = ""' 'endif' 'next' ;;
  call) printf '%s\n' 't0 = 0' 'sub "acc" p q' 't0 = t0+p*q' 'endsub' "for i = 1 to $2" \
          '@acc i 0.5' 'next' ;;
  esac
}

python_program() { # workload N
  case $1 in
  loop) printf '%s\n' 'import math' 'x = 0.0' "for i in range(1, $2 + 1):" \
          '    x = x + math.sin(i) * 2 + math.sqrt(i)' '    if x > 1000000:' \
          '        x = x - 1000000' ;;
  str) printf '%s\n' 'c = ","' 's = ""' 't = 0' "for i in range(1, $2 + 1):" \
          '    s = s + format(i, "6.3f") + c' '    if len(s) > 1000:' '        t = t + len(s)' \
          '        s = ""' ;;
  call) printf '%s\n' 't0 = 0.0' 'def acc(p, q):' '    global t0' '    t0 = t0 + p * q' \
          "for i in range(1, $2 + 1):" '    acc(i, 0.5)' ;;
  esac
}

source "$here/timing.sh"
nanoseconds() { least_nanoseconds 5 "$@"; } # the least disturbed by other work on the machine

for w in loop str call; do
  for size in 1 "$n" "$cgn"; do
    listing "$w" "$size" >"$out/$w-$size.TAV"
    python_program "$w" "$size" >"$out/$w-$size.py"
  done
done

printf 'N = %d; seconds per million iterations, start-up (N = 1) taken off\n' "$n"
printf '%-5s %12s %12s %8s\n' workload tavrix python3 ratio
for w in loop str call; do
  if ! "$tavrix" --run "$out/$w-1.TAV" >/dev/null 2>"$out/err" || [ -s "$out/err" ]; then
    echo "the $w listing fails:" >&2
    cat "$out/err" >&2
    exit 1
  fi
  ours0=$(nanoseconds "$tavrix" --run "$out/$w-1.TAV")
  ours1=$(nanoseconds "$tavrix" --run "$out/$w-$n.TAV")
  py0=$(nanoseconds "$python" "$out/$w-1.py")
  py1=$(nanoseconds "$python" "$out/$w-$n.py")
  awk -v w="$w" -v a="$ours0" -v b="$ours1" -v c="$py0" -v d="$py1" -v n="$n" 'BEGIN {
    ours = (b - a) / 1e9 / (n - 1) * 1e6; py = (d - c) / 1e9 / (n - 1) * 1e6
    printf "%-5s %12.3f %12.3f %8.2f\n", w, ours, py, ours / py }'
done

if [ "$callgrind" = yes ]; then
  printf '\ninstructions per iteration under callgrind (N = 1 against N = %d)\n' "$cgn"
  printf '%-5s %12s %12s %8s\n' workload tavrix python3 ratio
  for w in loop str call; do
    a=$(instructions "$tavrix" --run "$out/$w-1.TAV")
    b=$(instructions "$tavrix" --run "$out/$w-$cgn.TAV")
    c=$(instructions "$python" "$out/$w-1.py")
    d=$(instructions "$python" "$out/$w-$cgn.py")
    awk -v w="$w" -v a="$a" -v b="$b" -v c="$c" -v d="$d" -v n="$cgn" 'BEGIN {
      ours = (b - a) / (n - 1); py = (d - c) / (n - 1)
      printf "%-5s %12.0f %12.0f %8.2f\n", w, ours, py, ours / py }'
  done
fi
