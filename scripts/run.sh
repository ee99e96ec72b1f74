#!/usr/bin/env bash
# Installs what the project needs, builds the standalone editor (the program and the libraries
# it links, nothing else; CMake configures build/ only when it has no tree yet) and starts it;
# the arguments go to the program, whose output alone comes on standard output. When it opens the
# window without ZANDREL_DEMO, it says once, on standard error, how to start it on simulated boxes.
set -euo pipefail
cd "$(dirname "$0")/.."

# The window needs an X server: without one, say so before anything is built. --help, --version
# and --reset-maker-id open no window and need none.
wants_window=1
for arg in "$@"; do
  case $arg in -h | --help | --version | --reset-maker-id) wants_window=0 ;; esac
done
if [ "$wants_window" -eq 1 ]; then
  display=${DISPLAY:-}
  local_display=${display#unix}
  local_display=${local_display#:}
  local_display=${local_display%%.*}
  if [ -z "$display" ]; then
    echo "run.sh: no display to open the window on (DISPLAY is not set)" >&2
    exit 1
  elif [[ $display == :* || $display == unix:* ]] && [ ! -S "/tmp/.X11-unix/X$local_display" ]; then
    echo "run.sh: no X server runs on display $display" >&2
    exit 1
  fi
fi

# What the set-up and the build say goes to standard error: standard output is the program's
# alone, so that $(bash scripts/run.sh --version) holds its one line.
bash scripts/setup.sh >&2
bash scripts/build.sh build --target zandrel >&2
# Without a box the window shows only the notice to plug one in: say once how to try it on
# simulated boxes instead.
if [ "$wants_window" -eq 1 ] && [ -z "${ZANDREL_DEMO:-}" ]; then
  echo "run.sh: the editor looks for real boxes; with none at hand, start it on simulated" \
    "ones: ZANDREL_DEMO=\"ZDT:red,motion=on\" bash scripts/run.sh (README: Demo mode)" >&2
fi
exec build/standalone/zandrel "$@"
