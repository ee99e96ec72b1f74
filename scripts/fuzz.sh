#!/usr/bin/env bash
# Builds the libFuzzer targets with Debian's clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in their own tree (build-fuzz) and runs each for a bounded time.
#   scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build-fuzz
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DZANDREL_FUZZ=ON -DZANDREL_BENCH=OFF -DZANDREL_I386=OFF >/dev/null
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
cmake --build "$dir" -j "$jobs" --target zd_pump_fuzz zd_path_data_fuzz
corpus="$dir/corpus/pump"
mkdir -p "$corpus"
echo "== fuzzing the device pump and report decoder for ${seconds}s"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=0 \
  "$dir/tests/fuzz/zd_pump_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  "$corpus" tests/fuzz/seeds/pump
path_corpus="$dir/corpus/path_data"
mkdir -p "$path_corpus"
# Seeds: every command, numbers in each form, arcs and the pair reader's form.
printf 'M10 10L20 20H5V7C1 2 3 4 5 6S7 8 9 10Q1 2 3 4T5 6A5 5 0 0 1 10 0Z' >"$path_corpus/commands"
printf 'm1.5-2e-3.5.5 1E5,+3 a5 5 30 1 0 -10 4 q 1 2 3 4 t 5 6 z' >"$path_corpus/relative"
printf 'm 1,2 3,4 l 5,6 h 7,0 v 8,0 c 1,1 2,2 3,3 z ' >"$path_corpus/pairs"
echo "== fuzzing the path-data readers for ${seconds}s"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=0 \
  "$dir/tests/fuzz/zd_path_data_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  "$path_corpus"
