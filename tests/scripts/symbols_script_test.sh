#!/usr/bin/env bash
# scripts/check_symbols.sh on build trees of two small static libraries: a class or a global
# variable defined in both fails the check and is named, and so does a class of one name whose
# members are all inline, defined apart in each; the same class and variables in a namespace of
# their own, inline functions, a class and template instances of one shared header and file-local
# functions of one name in both pass, and so does a copy of a library in a nested build tree.
#   symbols_script_test.sh <the scripts folder> <C++ compiler> <ar>
set -uo pipefail
scripts=$1 cxx=$2 ar=$3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# Both libraries include this: what the linker merges by design.
cat >"$work/shared.h" <<'EOF'
inline int twice(int v) { return 2 * v; }
template <class T> T half(T v) { return v / 2; }
class Span {
 public:
  virtual ~Span() = default;
  virtual int width() const { return right - left; }
  int left = 0, right = 0;
};
EOF
# A library of one source file, built with debugging data as the project's trees are.
build() {  # <tree> <name> <source text>
  mkdir -p "$1/$2"
  printf '%s\n' "$3" >"$1/$2/$2.cpp"
  "$cxx" -std=c++20 -g -c "$1/$2/$2.cpp" -o "$1/$2/$2.o" && "$ar" rcs "$1/$2/lib$2.a" "$1/$2/$2.o"
}
# A library: the chooser class and two global variables in the given namespace (empty: global),
# used with the shared header, and a file-local helper that the other library has too.
library() {  # <tree> <name> <namespace>
  local open="" close=""
  [ -n "$3" ] && open="namespace $3 {" && close="}"
  build "$1" "$2" "#include \"$work/shared.h\"
$open
class Chooser {
 public:
  Chooser();
  int pick(int v);
  int chosen = 0;
};
Chooser::Chooser() = default;
int Chooser::pick(int v) { return chosen = twice(v) + half(v) + Span().width(); }
int chooserCount;
int chooserStart = 3;
$close
static int helper() { return 1; }
namespace {
int other() { return helper(); }
}
int $2_entry() { return other(); }"
}

failed=0
# check <case> <expected exit status> <text the output holds, or empty> <tree>
check() {
  local name=$1 status=$2 text=$3 tree=$4 out got
  out=$(bash "$scripts/check_symbols.sh" "$tree" 2>&1)
  got=$?
  if [ "$got" -ne "$status" ]; then
    echo "FAILED: $name: exit status $got, expected $status"
    echo "$out" | sed 's/^/  /'
    failed=1
  elif [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; then
    echo "FAILED: $name: the output does not say \"$text\""
    echo "$out" | sed 's/^/  /'
    failed=1
  fi
}

clash=$work/clash
library "$clash" one "" && library "$clash" two "" || exit 1
check "a class defined in two libraries fails" 1 "Chooser::Chooser()" "$clash"
check "its libraries are named" 1 "in: one/libone.a two/libtwo.a" "$clash"
check "every member defined twice is listed" 1 "Chooser::pick(int)" "$clash"
check "a global variable defined twice fails" 1 "chooserStart" "$clash"
check "a zeroed global variable defined twice fails" 1 "chooserCount" "$clash"

# A class of one name whose members are all inline, defined apart in each library: it leaves
# only weak symbols, and a program that links both takes one body for both.
inline=$work/inline
build "$inline" one 'class Meter {
 public:
  virtual ~Meter() = default;
  virtual int level() const { return 1; }
};
int one_entry() { return Meter().level(); }' &&
  build "$inline" two '// Another meter.
struct Meter {
  virtual ~Meter() = default;
  virtual int level() const { return scale * 3; }
  int scale = 2;
};
int two_entry() { return Meter().level(); }' || exit 1
check "an inline class defined apart in two libraries fails" 1 "  Meter" "$inline"
check "its libraries and lines are named" 1 "one/libone.a:1 two/libtwo.a:2" "$inline"

apart=$work/apart
library "$apart" one "" && library "$apart" two "fw" || exit 1
check "the class in a namespace of its own passes" 0 "2 static libraries" "$apart"

touch "$apart/CMakeCache.txt"
mkdir -p "$apart/nested" && touch "$apart/nested/CMakeCache.txt"
library "$apart/nested" one "" || exit 1
check "a nested build tree's copy is left out" 0 "2 static libraries" "$apart"

mkdir -p "$work/empty"
check "a tree without libraries is an error" 2 "no static library" "$work/empty"

[ "$failed" -eq 0 ] && echo "check_symbols.sh: all cases passed"
exit "$failed"
