#!/usr/bin/env bash
# Builds the libFuzzer target with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and fuzzes for the given number of seconds,
# starting from the seed corpus in fuzz/corpus. New inputs go to fuzz-out/corpus,
# crashes to fuzz-out/. The dictionary fuzz/tavrix.dict offers the language's words.
#   scripts/fuzz.sh [SECONDS] [extra libFuzzer flags]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
scripts/install-deps.sh
command -v clang++ >/dev/null || sudo apt-get install -y clang libclang-rt-14-dev
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DTAVRIX_SANITIZE=ON -DTAVRIX_FUZZ=ON -DTAVRIX_TESTS=OFF -DTAVRIX_BENCH=OFF -DTAVRIX_GUI=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_tavrix
mkdir -p fuzz-out/corpus
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp
build-fuzz/fuzz/fuzz_tavrix fuzz-out/corpus fuzz/corpus -max_total_time="$seconds" \
  -dict=fuzz/tavrix.dict -max_len=4096 -timeout=10 -rss_limit_mb=2048 -artifact_prefix=fuzz-out/ -print_final_stats=1 "$@"
