#!/usr/bin/env bash
# Configures and builds one build tree:
#   scripts/build.sh <dir> [--target <name>]... [cmake options...]
# Without --target everything is built. The tree is configured when it has none yet or when
# options are given; otherwise ninja runs CMake again by itself when a CMake file changed.
# ZANDREL_JOBS sets how many compilers run at once (the machine's processor count when unset).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
targets=()
options=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--target" ] && [ $# -gt 1 ]; then
    targets+=(--target "$2"); shift 2
  else
    options+=("$1"); shift
  fi
done
# Let ccache reuse objects between clones of the tree in other folders (CI builds a fresh clone).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
if [ ${#options[@]} -gt 0 ] || [ ! -f "$dir/CMakeCache.txt" ] || [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null
fi
cmake --build "$dir" -j "${ZANDREL_JOBS:-$(nproc)}" "${targets[@]}"
