#!/usr/bin/env bash
# Installs what the project needs, builds everything but the benchmarks (they are run by hand)
# and runs every test: once plainly (with the 32-bit plug-in under qemu-i386), once under
# AddressSanitizer + UndefinedBehaviorSanitizer, and the tests that start threads once more under
# ThreadSanitizer while the fuzz targets (built in the AddressSanitizer tree) run beside them. Tests labelled x11 run on an Xvfb
# server that this script starts, under a window manager (openbox). ZANDREL_JOBS caps how many
# compilers and tests run at once (the processor count when unset); each stage says how long it
# took. The very last lines name every test, build and check that failed in any stage (CI shows
# only the tail of the output). The plain stage also runs every test program whole, each in one
# process with its tests shuffled (ctest's label `whole`, cmake/Zandrel.cmake's zd_whole_run); the
# sanitizer trees have no such entries, and their stages leave the label out all the same.
# Every tree is built with warnings as errors (ZANDREL_WERROR; scripts/trees.sh for the sanitizer
# trees), so that a new warning fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
stage_start=$SECONDS
stage_name=""
times_file=$(mktemp)
cpu=0
read_cpu() {  # cpu: processor seconds (user + system) of every finished child of this script
  times >"$times_file"  # in this shell: a command substitution would count its own children
  cpu=$(sed -n 2p "$times_file" | awk '{
    t = 0
    for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] }
    printf "%d", t }')
}
stage_cpu=0
end_stage() {  # says how long the stage that runs took: wall clock, processor, the load now
  read_cpu
  [ -z "$stage_name" ] ||
    echo "== $stage_name took $((SECONDS - stage_start)) s (processor $((cpu - stage_cpu)) s," \
      "load $(cut -d' ' -f1 /proc/loadavg))"
}
stage() {  # ends the stage that runs and starts the next
  end_stage
  echo "== $(date +%H:%M:%S) $1"
  stage_name=$1
  stage_start=$SECONDS
  stage_cpu=$cpu
}
stage "setup and format check"
bash scripts/setup.sh
jobs=${ZANDREL_JOBS:-$(nproc)}
export ZANDREL_JOBS=$jobs
# Pictures that tests write belong in the build trees: one in the source tree is a fault.
picture_stamp=$(mktemp)
format_failed=0
bash scripts/check_format.sh || format_failed=1
failed=0
total_pass=0
total_fail=0
failures=()  # "<stage>: <what failed>", for the closing list
unsteady=()  # "<stage>: <test>" that passed only when run again
log=$(mktemp)

xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
if command -v Xvfb >/dev/null 2>&1; then
  for n in 91 92 93 94 95; do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
      # The window tests run under a real window manager, as the program does for its users.
      if command -v openbox >/dev/null 2>&1; then
        openbox --sm-disable >/dev/null 2>&1 &
        wm_pid=$!
        for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
      fi
      break
    fi
  done
fi

run_ctest() {  # build dir, then ctest options (a leading "--" separates a command prefix)
  local dir=$1; shift
  local prefix=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do prefix+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  echo "== ctest in $dir $*"
  # A test that fails is run once more: a second failure fails the stage, a pass is listed as
  # unsteady at the end (a timing fault to mend, not a reason to lose the run).
  if ! "${prefix[@]}" ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600 \
      --repeat until-pass:2 "$@" 2>&1 | tee "$log"; then
    failed=1
  fi
  local line n f
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -n "$line" ]; then
    n=$(echo "$line" | sed -E 's/.* out of ([0-9]+).*/\1/')
    f=$(echo "$line" | sed -E 's/.*tests passed, ([0-9]+) tests failed.*/\1/')
    total_pass=$((total_pass + n - f))
    total_fail=$((total_fail + f))
  fi
  # ctest's closing list: "<tab>  12 - Suite.Name (Failed)  labels".
  local name
  while IFS= read -r name; do
    failures+=("$stage_name: $name")
  done < <(sed -nE '/^The following tests FAILED:/,/^[^[:space:]]/ s/^[[:space:]]+[0-9]+ - (.*) \(([^)]*)\).*/\1 (\2)/p' "$log")
  # Tests that failed once and passed when run again.
  local failed_once
  failed_once=$(sed -nE 's/^.*Test +#[0-9]+: ([^ ]+) \.*.*\*\*\*(Failed|Timeout|Exception).*/\1/p' "$log" |
    sort -u)
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    if grep -qE "Test +#[0-9]+: $name \.+ +Passed" "$log"; then unsteady+=("$stage_name: $name"); fi
  done <<<"$failed_once"
}

# Builds one tree (build.sh's arguments); a failed build is kept for the closing list and its
# tests are not run.
build_tree() {
  if bash scripts/build.sh "$@"; then return 0; fi
  failures+=("$stage_name: the build failed")
  failed=1
  return 1
}

stage "plain build"
plain_built=0
if build_tree build -DZANDREL_BENCH=OFF -DZANDREL_WERROR=ON; then
  plain_built=1
  stage "plain tests"
  run_ctest build env --
fi

# The sanitizer trees are built with clang (scripts/trees.sh). The AddressSanitizer tree also
# holds the fuzz targets; the ThreadSanitizer tree builds only what its tests run.
source scripts/trees.sh
stage "ASan+UBSan build (with the fuzz targets)"
asan_built=0
build_tree "$asan_tree" "${asan_options[@]}" && asan_built=1
if [ "$asan_built" -eq 1 ]; then
  stage "ASan+UBSan tests"
  run_ctest "$asan_tree" env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 -- \
    -LE 'i386|layout|whole'
fi

stage "TSan build (the tests labelled threads)"
tsan_built=0
build_tree "$tsan_tree" --target zd_threads_tests "${tsan_options[@]}" && tsan_built=1
# The fuzz targets run while the ThreadSanitizer tests do: most of those wait on threads, and
# the longest fuzz target runs alone after the first minute.
fuzz_pid=""
fuzz_log=$(mktemp)
if [ "$asan_built" -eq 1 ]; then
  stage "TSan tests beside the fuzz targets"
  bash scripts/fuzz.sh --run >"$fuzz_log" 2>&1 &
  fuzz_pid=$!
else
  stage "TSan tests"
fi
# ThreadSanitizer needs a fixed memory layout on kernels with wide address randomisation.
if [ "$tsan_built" -eq 1 ]; then
  run_ctest "$tsan_tree" env TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    setarch "$(uname -m)" -R -- -L threads -LE 'layout|whole'
fi
if [ -n "$fuzz_pid" ]; then
  stage "waiting for the fuzz targets"
  wait "$fuzz_pid" || failed=1
  cat "$fuzz_log"
  # fuzz.sh's line for a target that found a fault: "== <name>: FAULT (log ...".
  while IFS= read -r name; do
    failures+=("fuzz: $name")
  done < <(sed -nE 's/^== ([A-Za-z0-9_]+): FAULT.*/\1/p' "$fuzz_log")
fi
rm -f "$fuzz_log"
stage "checks"

strays=$(find . \( -path ./.git -o -path './build*' \) -prune -o -name '*.png' \
  -newer "$picture_stamp" -print)
rm -f "$picture_stamp"
if [ -n "$strays" ]; then
  echo "Tests wrote pictures into the source tree (they belong in the build tree):"
  echo "$strays"
  failed=1
  failures+=("checks: pictures written into the source tree")
fi
# No product source reaches into the tests (their fixtures make the key of the sends by number).
if ! bash scripts/check_sources.sh; then
  failed=1
  failures+=("checks: a product source uses what only the tests may (scripts/check_sources.sh)")
fi
# One definition of every C++ symbol and class across the project's static libraries.
if [ "$plain_built" -eq 1 ] && ! bash scripts/check_symbols.sh build; then
  failed=1
  failures+=("checks: a symbol or class defined in two static libraries (scripts/check_symbols.sh)")
fi

rm -f "$log"
end_stage
echo "all stages took $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s" \
  "(processor $cpu s)"
rm -f "$times_file"
if [ "$format_failed" -ne 0 ]; then
  echo "Some sources are not formatted."
  failed=1
  failures+=("setup and format check: sources not formatted (scripts/check_format.sh)")
fi
echo "all runs: $total_pass passed, $total_fail failed"
if [ ${#unsteady[@]} -gt 0 ]; then
  echo "Passed only when run again (timing faults to mend):"
  printf '  %s\n' "${unsteady[@]}"
fi
if [ "$failed" -ne 0 ]; then
  echo "Failed, by stage:"
  [ ${#failures[@]} -gt 0 ] || failures=("(no test named: see the output above)")
  printf '  %s\n' "${failures[@]}"
  echo "Some tests failed."
  exit 1
fi
echo "All test runs passed."
