#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test: once plainly (with the
# 32-bit plug-in under qemu-i386), once under AddressSanitizer + UndefinedBehaviorSanitizer, and
# the tests that start threads once more under ThreadSanitizer. Tests labelled x11 run on an Xvfb
# server that this script starts.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
failed=0

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if command -v Xvfb >/dev/null 2>&1; then
  for n in 91 92 93 94 95; do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
      break
    fi
  done
fi

run_ctest() {  # build dir, then ctest options
  local dir=$1; shift
  echo "== ctest in $dir $*"
  if ! ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600 "$@"; then
    failed=1
  fi
}

bash scripts/build.sh build
run_ctest build

bash scripts/build.sh build-asan -DZANDREL_SANITIZE=address,undefined -DZANDREL_I386=OFF -DZANDREL_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 run_ctest build-asan -LE i386

bash scripts/build.sh build-tsan -DZANDREL_SANITIZE=thread -DZANDREL_I386=OFF -DZANDREL_BENCH=OFF
# ThreadSanitizer needs a fixed memory layout on kernels with wide address randomisation.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" setarch "$(uname -m)" -R \
  ctest --test-dir build-tsan -j "$jobs" --output-on-failure --timeout 600 -L threads || failed=1

if [ -x scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh || failed=1
fi

if [ "$failed" -ne 0 ]; then
  echo "Some tests failed."
  exit 1
fi
echo "All test runs passed."
