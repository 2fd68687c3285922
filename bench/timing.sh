# Sourced by the bench scripts: the least wall time of several runs and the
# instruction count of one run (callgrind), each of a command whose output is
# thrown away.

least_nanoseconds() { # RUNS command ...: the least nanoseconds of RUNS runs
  local runs=$1 best=""
  shift
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    local t=$((t1 - t0))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

instructions() { # instructions callgrind counts for a command
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
