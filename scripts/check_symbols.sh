#!/usr/bin/env bash
# Fails when a C++ symbol or class is defined in more than one of the static libraries of a build
# tree. Two libraries that each define a function, class member or variable of one name break the
# one-definition rule: a program that links both gets one of the two definitions for every user,
# silently.
# - Symbols: strong definitions of global binding count (code, data, read-only and zeroed data:
#   T D R B G S); weak ones (inline functions, template instances, vtables: W V u) are merged by
#   the linker by design, and every library that uses a header's inline code holds a copy.
# - Classes: a class whose members are all inline leaves only weak symbols, so two classes of one
#   name, each with its own inline members, pass the symbols. The debugging data names each class
#   a library uses with the source line of its definition and its size: a class (struct, union)
#   with linkage that has another line or size in another place is two definitions. A class of
#   one header is the same everywhere. A tree built without debugging data is not checked for
#   this, nor are two classes of one name and size at the same line of two files.
# Build trees nested in the tree (such as the 32-bit one) are left out: they hold a copy of every
# library.
#   scripts/check_symbols.sh <build tree>
# NM and READELF name the nm and readelf to use (default nm and readelf).
set -euo pipefail
tree=${1:?usage: check_symbols.sh <build tree>}
nm=${NM:-nm}
readelf=${READELF:-readelf}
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

# Reads readelf's dump of the debugging data and writes "<class>\t<line>\t<size>" for each
# complete class, struct or union with linkage (not local to a function or to an anonymous
# namespace, not a lambda's), its name qualified by the namespaces and classes around it.
# shellcheck disable=SC2016
classes_awk='
function close_entry(   q, k) {
  if (tag == "") return
  if (tag ~ /^DW_TAG_(class|structure|union)_type$/) {
    scope[depth] = name == "" ? "!" : name
    if (name == "" || declared || line == "" || size == "" || name ~ /<lambda/) return
    for (k = 1; k < depth; k++) {
      if (scope[k] == "!") return
      q = q scope[k] "::"
    }
    print q name "\t" line "\t" size
  } else if (tag == "DW_TAG_namespace") {
    scope[depth] = name == "" ? "!" : name
  } else if (tag != "DW_TAG_compile_unit" && tag != "DW_TAG_partial_unit") {
    scope[depth] = "!"
  }
}
/^ *<[0-9]+><[0-9a-f]+>: Abbrev Number: / {
  close_entry()
  depth = substr($1, 2) + 0
  tag = match($0, /\(DW_TAG_[a-z_]+\)/) ? substr($0, RSTART + 1, RLENGTH - 2) : ""
  name = line = size = ""
  declared = 0
  next
}
tag == "" { next }
/DW_AT_name / { name = $0; sub(/^[^:]*: */, "", name); sub(/^\([^)]*\): */, "", name); next }
/DW_AT_decl_line / { line = $NF; next }
/DW_AT_byte_size / { size = $NF; next }
/DW_AT_declaration / { declared = 1 }
END { close_entry() }'

# "<symbol> <library>" once for each strong global definition of each library, and
# "<class>\t<line>\t<size>\t<library>" once for each class definition of each library.
defined=$(mktemp)
classes=$(mktemp)
trap 'rm -f "$defined" "$classes"' EXIT
for lib in "${libs[@]}"; do
  short=${lib#"$tree"/}
  if ! out=$("$nm" -g --defined-only "$lib" 2>&1); then
    echo "symbols: $nm cannot read $lib: $out"
    exit 2
  fi
  awk -v lib="$short" 'NF == 3 && $2 ~ /^[TDRBGS]$/ { print $3, lib }' <<<"$out" |
    sort -u >>"$defined"
  # A library without debugging data gives no lines (nm has read it already).
  { "$readelf" --debug-dump=info "$lib" 2>/dev/null || true; } |
    { grep -E '^ *<[0-9]+><|DW_AT_(name|decl_line|byte_size|declaration) ' || true; } |
    awk "$classes_awk" | sort -u | awk -v lib="$short" '{ print $0 "\t" lib }' >>"$classes"
done

# Symbols with more than one library, each with its libraries.
twice=$(sort "$defined" | awk '
  $1 != last { if (n > 1) print last, where; last = $1; n = 0; where = "" }
  { n++; where = where " " $2 }
  END { if (n > 1) print last, where }')
# Classes with more than one line or size, each with its libraries and lines.
apart=$(sort -t $'\t' -k1,1 -k2,2n -k3,3n "$classes" | awk -F '\t' '
  $1 != last { if (kinds > 1) print last "\t" where; last = $1; kinds = 0; kind = ""; where = "" }
  { if ($2 " " $3 != kind) { kinds++; kind = $2 " " $3 }; where = where " " $4 ":" $2 }
  END { if (kinds > 1) print last "\t" where }')
status=0
if [ -n "$twice" ]; then
  echo "Defined in more than one static library (give each its own name or namespace):"
  while read -r symbol where; do
    echo "  $(c++filt "$symbol" 2>/dev/null || echo "$symbol")"
    echo "    in: $where"
  done <<<"$twice"
  status=1
fi
if [ -n "$apart" ]; then
  echo "Classes of one name defined apart, at another line or of another size (give each its own"
  echo "name or namespace):"
  while IFS=$'\t' read -r class where; do
    echo "  $class"
    echo "    in (library:line):$where"
  done <<<"$apart"
  status=1
fi
[ "$status" -eq 0 ] || exit "$status"
echo "symbols: ${#libs[@]} static libraries, no symbol or class defined in two of them"
