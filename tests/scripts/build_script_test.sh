#!/usr/bin/env bash
# scripts/build.sh with a stand-in cmake that notes its calls: when a tree is configured and what
# each call is given.
#   build_script_test.sh <the scripts folder>
set -uo pipefail
scripts=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$scripts/build.sh" "$work/tree/scripts/"
printf '#!/usr/bin/env bash\necho "cmake $*" >>"%s"\n' "$work/calls" >"$work/bin/cmake"
chmod +x "$work/bin/cmake"
dir=$work/out
configure="cmake -S . -B $dir -G Ninja"
build="cmake --build $dir -j 2"

failed=0
# check <case> <files the tree holds> <expected calls, one a line> -- <build.sh's arguments>
check() {
  local name=$1 files=$2 expected=$3
  shift 4
  rm -rf "$dir" "$work/calls"
  mkdir -p "$dir"
  touch "$work/calls"
  local file
  for file in $files; do touch "$dir/$file"; done
  if ! PATH="$work/bin:$PATH" ZANDREL_JOBS=2 bash "$work/tree/scripts/build.sh" "$dir" "$@"; then
    echo "FAILED: $name: build.sh failed"
    failed=1
  elif [ "$(cat "$work/calls")" != "$expected" ]; then
    echo "FAILED: $name"
    echo "  expected: $(echo "$expected" | tr '\n' '|')"
    echo "  got:      $(tr '\n' '|' <"$work/calls")"
    failed=1
  fi
}

check "a new tree is configured" "" "$configure
$build" --
check "a configure that stopped half-way is done again" "CMakeCache.txt" "$configure
$build" --
check "options are applied to a configured tree" "CMakeCache.txt build.ninja" \
  "$configure -DZANDREL_WERROR=ON
$build --target zandrel" -- --target zandrel -DZANDREL_WERROR=ON
check "a configured tree without options is only built" "CMakeCache.txt build.ninja" \
  "$build --target zandrel --target plugin_host" -- --target zandrel --target plugin_host

[ "$failed" -eq 0 ] && echo "build.sh: all cases passed"
exit "$failed"
