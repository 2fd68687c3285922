#!/usr/bin/env bash
# Runs five computing workloads through the batch runner and the same work in
# Python 3 and Lua 5.4 (when lua5.4 is installed), side by side, and prints
# seconds per million iterations (the N = 1 run's time, which is start-up, taken
# off) and the ratios of our time to Python's and to Lua's.
# With --callgrind it also counts instructions per iteration under callgrind,
# which machine noise cannot move (N = 1 against N = CALLGRIND_N).
#
#   loop: x = x+sin(i)*2+sqrt(i), and if (x>1000000) x = x-1000000 (radians)
#   str:  s$ = s$+num$(i)+c$ with c$ = ","; when len(s$)>1000 the length goes
#         to a total and the string is emptied
#   call: a subroutine with two parameters doing t0 = t0+p*q, called with i and 0.5
#   mandel: bench/mandelbrot.TAV, a Mandelbrot set drawn as boxes (an iteration
#         is a cell), beside mandelbrot.lua and mandelbrot.py (no drawing)
#   primes: bench/primes.TAV, primes by trial division (an iteration is a
#         candidate), beside primes.lua and primes.py
#   (the last two run a tenth of N and of CALLGRIND_N iterations)
#
#   bench/run_speed_bench.sh [--callgrind] [path/to/tavrix]
#   (default build-rel/src/tavrix, a Release build; N defaults to 1,000,000)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
callgrind=no
if [ "${1:-}" = "--callgrind" ]; then callgrind=yes; shift; fi
tavrix=${1:-$here/../build-rel/src/tavrix}
python=/usr/bin/python3
lua=$(command -v lua5.4 || true)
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
  mandel) sed "s/^n = 1200\$/n = $2/" "$here/mandelbrot.TAV" ;;
  primes) sed "s/^n = 10000\$/n = $2/" "$here/primes.TAV" ;;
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
  mandel) sed "s/else 1200\$/else $2/" "$here/mandelbrot.py" ;;
  primes) sed "s/else 10000\$/else $2/" "$here/primes.py" ;;
  esac
}

lua_program() { # workload N (globals, as the listing's variables are)
  case $1 in
  loop) printf '%s\n' 'x = 0.0' "for i = 1, $2 do" '  x = x + math.sin(i) * 2 + math.sqrt(i)' \
          '  if x > 1000000 then x = x - 1000000 end' 'end' ;;
  str) printf '%s\n' 'c = ","' 's = ""' 't = 0' "for i = 1, $2 do" \
          '  s = s .. string.format("%6.3f", i) .. c' '  if #s > 1000 then t = t + #s; s = "" end' \
          'end' ;;
  call) printf '%s\n' 't0 = 0.0' 'function acc(p, q) t0 = t0 + p * q end' "for i = 1, $2 do" \
          '  acc(i, 0.5)' 'end' ;;
  mandel) sed "s/or 1200\$/or $2/" "$here/mandelbrot.lua" ;;
  primes) sed "s/or 10000\$/or $2/" "$here/primes.lua" ;;
  esac
}

# The ratio columns of one workload: ours against Python's and, when Lua is
# there, against Lua's ("-" otherwise).
ratios() { # workload ours python lua decimals
  awk -v w="$1" -v ours="$2" -v py="$3" -v lu="$4" -v d="$5" 'BEGIN {
    f = "%12." d "f"
    luText = lu == "" ? "-" : sprintf(f, lu)
    perLua = lu == "" ? "-" : sprintf("%.2f", ours / lu)
    printf "%-5s " f " " f " %12s %8.2f %8s\n", w, ours, py, luText, ours / py, perLua }'
}

source "$here/timing.sh"
nanoseconds() { least_nanoseconds 5 "$@"; } # the least disturbed by other work on the machine

workloads=(loop str call mandel primes)
# The iterations of a workload for a size: the two realistic listings take a tenth.
iterations() { # workload size
  case $1 in mandel | primes) [ "$2" -gt 1 ] && echo $(($2 / 10)) || echo 1 ;; *) echo "$2" ;; esac
}

for w in "${workloads[@]}"; do
  for size in 1 "$n" "$cgn"; do
    listing "$w" "$(iterations "$w" "$size")" >"$out/$w-$size.TAV"
    python_program "$w" "$(iterations "$w" "$size")" >"$out/$w-$size.py"
    lua_program "$w" "$(iterations "$w" "$size")" >"$out/$w-$size.lua"
  done
done

# One iteration's cost: `measure` (nanoseconds or instructions) of a command run
# on the N = 1 program and on the N = `size` one, the difference shared out over
# the extra iterations and multiplied by `scale`.
per_iteration() { # measure scale size workload extension command...
  local measure=$1 scale=$2 size=$3 w=$4 ext=$5
  shift 5
  local a b
  a=$("$measure" "$@" "$out/$w-1.$ext")
  b=$("$measure" "$@" "$out/$w-$size.$ext")
  awk -v a="$a" -v b="$b" -v n="$(iterations "$w" "$size")" -v k="$scale" 'BEGIN { printf "%.6f", (b - a) / (n - 1) * k }'
}

# The table of one measure for the workloads.
table() { # measure scale size decimals
  printf '%-5s %12s %12s %12s %8s %8s\n' workload tavrix python3 lua5.4 /python /lua
  for w in "${workloads[@]}"; do
    local ours py lu=""
    ours=$(per_iteration "$1" "$2" "$3" "$w" TAV "$tavrix" --run)
    py=$(per_iteration "$1" "$2" "$3" "$w" py "$python")
    if [ -n "$lua" ]; then lu=$(per_iteration "$1" "$2" "$3" "$w" lua "$lua"); fi
    ratios "$w" "$ours" "$py" "$lu" "$4"
  done
}

for w in "${workloads[@]}"; do
  if ! "$tavrix" --run "$out/$w-1.TAV" >/dev/null 2>"$out/err" || [ -s "$out/err" ]; then
    echo "the $w listing fails:" >&2
    cat "$out/err" >&2
    exit 1
  fi
done

# Nanoseconds per iteration are seconds per million iterations times 1000.
printf 'N = %d; seconds per million iterations, start-up (N = 1) taken off\n' "$n"
table nanoseconds 0.001 "$n" 3

if [ "$callgrind" = yes ]; then
  printf '\ninstructions per iteration under callgrind (N = 1 against N = %d)\n' "$cgn"
  table instructions 1 "$cgn" 0
fi
