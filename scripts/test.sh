#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test: once plainly (with the
# 32-bit plug-in under qemu-i386), once under AddressSanitizer + UndefinedBehaviorSanitizer, and
# the tests that start threads once more under ThreadSanitizer. Tests labelled x11 run on an Xvfb
# server that this script starts, under a window manager (openbox).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
format_failed=0
bash scripts/check_format.sh || format_failed=1
failed=0
total_pass=0
total_fail=0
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
  if ! "${prefix[@]}" ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600 "$@" \
      2>&1 | tee "$log"; then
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
}

bash scripts/build.sh build
run_ctest build env --

bash scripts/build.sh build-asan -DZANDREL_SANITIZE=address,undefined -DZANDREL_I386=OFF -DZANDREL_BENCH=OFF
run_ctest build-asan env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 -- -LE i386

bash scripts/build.sh build-tsan -DZANDREL_SANITIZE=thread -DZANDREL_I386=OFF -DZANDREL_BENCH=OFF
# ThreadSanitizer needs a fixed memory layout on kernels with wide address randomisation.
run_ctest build-tsan env TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  setarch "$(uname -m)" -R -- -L threads

if [ -x scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh || failed=1
fi

rm -f "$log"
[ "$format_failed" -eq 0 ] || { echo "Some sources are not formatted."; failed=1; }
echo "all runs: $total_pass passed, $total_fail failed"
if [ "$failed" -ne 0 ]; then
  echo "Some tests failed."
  exit 1
fi
echo "All test runs passed."
