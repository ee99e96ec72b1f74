#!/usr/bin/env bash
# Fails when a C++ symbol is defined in more than one of the static libraries of a build tree.
# Two libraries that each define a function or class member of one name break the one-definition
# rule: a program that links both gets one of the two definitions for every user, silently. Only
# strong definitions of global binding count (code, data, read-only and zeroed data: T D R B G S);
# weak ones (inline functions, template instances, vtables: W V u) are merged by the linker by
# design. Build trees nested in the tree (such as the 32-bit one) are left out: they hold a copy
# of every library.
#   scripts/check_symbols.sh <build tree>
# NM names the nm to use (default nm).
set -euo pipefail
tree=${1:?usage: check_symbols.sh <build tree>}
nm=${NM:-nm}
mapfile -t nested < <(find "$tree" -mindepth 2 -name CMakeCache.txt -printf '%h\n')
libs=()
while IFS= read -r lib; do
  inside=0
  for dir in "${nested[@]}"; do [[ $lib == "$dir"/* ]] && inside=1; done
  [ "$inside" -eq 1 ] || libs+=("$lib")
done < <(find "$tree" -type f -name '*.a' | sort)
if [ ${#libs[@]} -eq 0 ]; then
  echo "symbols: no static library under $tree"
  exit 2
fi

# "<symbol> <library>" once for each strong global definition of each library.
defined=$(mktemp)
trap 'rm -f "$defined"' EXIT
for lib in "${libs[@]}"; do
  if ! out=$("$nm" -g --defined-only "$lib" 2>&1); then
    echo "symbols: $nm cannot read $lib: $out"
    exit 2
  fi
  awk -v lib="${lib#"$tree"/}" 'NF == 3 && $2 ~ /^[TDRBGS]$/ { print $3, lib }' <<<"$out" |
    sort -u >>"$defined"
done

# Symbols with more than one library, each with its libraries.
twice=$(sort "$defined" | awk '
  $1 != last { if (n > 1) print last, where; last = $1; n = 0; where = "" }
  { n++; where = where " " $2 }
  END { if (n > 1) print last, where }')
if [ -n "$twice" ]; then
  echo "Defined in more than one static library (give each its own name or namespace):"
  while read -r symbol where; do
    echo "  $(c++filt "$symbol" 2>/dev/null || echo "$symbol")"
    echo "    in: $where"
  done <<<"$twice"
  exit 1
fi
echo "symbols: ${#libs[@]} static libraries, no symbol defined in two of them"
