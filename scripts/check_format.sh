#!/usr/bin/env bash
# Fails when a C++ source or header of the tree is not formatted with the project's .clang-format.
#   scripts/check_format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
cf=$(command -v clang-format || command -v clang-format-14 || true)
if [ -z "$cf" ]; then
  echo "clang-format is missing (scripts/setup.sh installs it)"
  exit 1
fi
mapfile -t files < <(git ls-files -co --exclude-standard '*.cpp' '*.h' | grep -v '/generated/')
if [ "${1:-}" = "--fix" ]; then
  "$cf" -i "${files[@]}"
  exit 0
fi
# One run over every file; each place it would change is reported as "file:line:col: error".
if ! out=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 "$cf" --dry-run -Werror 2>&1); then
  echo "Not formatted (run scripts/check_format.sh --fix):"
  echo "$out" | grep -E '^[^ :]+:[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u | sed 's/^/  /'
  exit 1
fi
echo "format: ${#files[@]} files formatted"
