#!/usr/bin/env bash
# Fails when a product source reaches what only the tests may use. The product folders (everything
# but tests/ and bench/) must not include a header of tests/ (the fixtures there make the key of
# the sends by box number, device/box_number_key.h, and fake the boxes), nor name the tests' own
# namespace, whose BoxNumbers is the key's friend.
#   scripts/check_sources.sh
set -euo pipefail
cd "$(dirname "$0")/.."
products=(app device firmware platform plugin sim standalone tools ui)
found=0
while IFS= read -r line; do
  echo "$line"
  found=1
done < <(grep -rnE --include='*.h' --include='*.cpp' --include='*.c' \
  -e '#[[:space:]]*include[[:space:]]*[<"]tests/' \
  -e 'namespace[[:space:]]+test\b' -e '\btest::BoxNumbers\b' -e '\bBoxNumbers\b' \
  "${products[@]}" |
  # The key's own header names the friend it grants.
  grep -v '^device/box_number_key.h:' || true)
if [ "$found" -ne 0 ]; then
  echo "Product sources above reach into the tests (tests/ headers or the tests' namespace)."
  exit 1
fi
echo "No product source reaches into the tests."
