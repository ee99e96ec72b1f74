#!/usr/bin/env bash
# Builds the libFuzzer targets in the AddressSanitizer + UndefinedBehaviorSanitizer tree of the
# tests (build-asan, clang: scripts/trees.sh) and runs them all at once, each for its own time; a
# target that finds a fault fails the run and leaves its crash file in build-asan/crashes/<target>/.
#   scripts/fuzz.sh [--build | --run] [seconds]
# --build only builds the targets, --run only runs them (built before); seconds: the same time
# for every target, for a quick run. ZANDREL_JOBS caps the compilers that run at once.
#
# One line per target: its name (the program zd_<name>_fuzz from tests/fuzz/<name>_fuzz.cpp,
# added there with zd_fuzz), its time in seconds and the longest input. Seeds, when there are
# any, are the files of tests/fuzz/seeds/<name>/; what a run finds is kept in
# build-asan/corpus/<name>/ for the next run.
targets=(
  # name          seconds  max_len
  "pump           180      4096"
  "path_data      60       4096"
  "host_chunk     60       4096"
  "settings       60       4096"
  "hidraw         60       4096"
  "user_dirs      60       4096"
  "install_key    60       4096"
  "firmware_file  60       8192"
)
set -euo pipefail
cd "$(dirname "$0")/.."
steps=both
case ${1:-} in
  --build) steps=build; shift ;;
  --run) steps=run; shift ;;
esac
override=${1:-}
source scripts/trees.sh
dir=$asan_tree
if [ "$steps" != run ]; then
  names=()
  for line in "${targets[@]}"; do
    read -r name _ <<<"$line"
    names+=(--target "zd_${name}_fuzz")
  done
  bash scripts/build.sh "$dir" "${names[@]}" "${asan_options[@]}"
fi
[ "$steps" = build ] && exit 0

# Every target runs at once: the run takes as long as the longest target.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=0
# Targets that read files write each input to a temporary folder: in memory, a file rewritten
# thousands of times a second costs no disk flush.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
pids=()
for line in "${targets[@]}"; do
  read -r name seconds maxlen <<<"$line"
  [ -n "$override" ] && seconds=$override
  corpus="$dir/corpus/$name"
  crashes="$dir/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  seeds=()
  [ -d "tests/fuzz/seeds/$name" ] && seeds=("tests/fuzz/seeds/$name")
  echo "== fuzzing $name for ${seconds}s"
  "$dir/tests/fuzz/zd_${name}_fuzz" -max_total_time="$seconds" -max_len="$maxlen" \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "${seeds[@]}" \
    >"$dir/fuzz-$name.log" 2>&1 &
  pids+=("$!")
done

failed=0
i=0
for line in "${targets[@]}"; do
  read -r name _ <<<"$line"
  if wait "${pids[$i]}"; then
    runs=$(grep -E '^stat::number_of_executed_units' "$dir/fuzz-$name.log" | awk '{print $2}' || true)
    echo "== $name: no fault in ${runs:-?} runs"
  else
    failed=1
    echo "== $name: FAULT (log $dir/fuzz-$name.log, crash files in $dir/crashes/$name/)"
    tail -n 60 "$dir/fuzz-$name.log"
  fi
  i=$((i + 1))
done
exit "$failed"
