#!/usr/bin/env bash
# scripts/run.sh on a tree of its own: stand-ins set up and build (each notes that it ran and
# talks on standard output, as the build tool does), and the program is a stand-in that notes its
# arguments and, when it is given any, runs the real program with them (with none it would open
# the window).
#   run_script_test.sh <the scripts folder> <the zandrel program>
set -uo pipefail
scripts=$1
program=$(realpath "$2")  # run.sh runs in its own tree
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/tree/build/standalone"
cp "$scripts/run.sh" "$work/tree/scripts/"
for step in setup build; do
  printf '#!/usr/bin/env bash\necho "%s $*" >>"%s"\necho "ninja: no work to do."\n' "$step" \
    "$work/steps" >"$work/tree/scripts/$step.sh"
done
cat >"$work/tree/build/standalone/zandrel" <<STANDIN
#!/usr/bin/env bash
echo "zandrel \$*" >>"$work/steps"
[ \$# -eq 0 ] || exec "$program" "\$@"
STANDIN
chmod +x "$work/tree/build/standalone/zandrel"

failed=0
fail() {
  echo "FAILED: $case_name: $*"
  echo "  steps: $(tr '\n' '|' <"$work/steps")"
  echo "  standard error: $(tr '\n' '|' <"$work/err")"
  failed=1
}
# Runs run.sh with the arguments and the display given ("" for none), in a home of its own and
# without ZANDREL_DEMO.
run() {
  local display=$1; shift
  rm -rf "${work:?}/home" "$work/steps" "$work/err"
  mkdir "$work/home"
  touch "$work/steps"
  local env=(env -u DISPLAY -u ZANDREL_DEMO -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home")
  [ -z "$display" ] || env+=(DISPLAY="$display")
  "${env[@]}" bash "$work/tree/scripts/run.sh" "$@" >"$work/out" 2>"$work/err"
  status=$?
}
stored() { grep -q "^resetMakerId;8319$" "$work/home/.local/share/Velmoor/ZD_Config.cfg" 2>/dev/null; }
hint="start it on simulated ones"
# A display that run.sh does not look for on this machine: the program is never asked to open it.
remote_display=zandrel-test.invalid:0

# The maker id needs no display: it is stored, and nothing is said but the program's own line.
for display in "" "$remote_display"; do
  case_name="--reset-maker-id with display '$display'"
  run "$display" --reset-maker-id 00:20:7f
  [ "$status" -eq 0 ] || fail "exit status $status"
  stored || fail "the maker id was not stored"
  ! grep -q "^run.sh:" "$work/err" || fail "run.sh spoke"
  grep -qx "build build --target zandrel" "$work/steps" || fail "nothing was built"
  grep -qx "zandrel --reset-maker-id 00:20:7f" "$work/steps" || fail "the program was not run"
done

# Standard output is the program's alone, line for line as the program writes it: what the
# set-up and the build say goes elsewhere.
for args in "--version" "--help" "--reset-maker-id 00:20:7f"; do
  case_name="standard output of $args"
  # shellcheck disable=SC2086
  run "" $args
  cp "$work/out" "$work/through_run"
  rm -rf "${work:?}/home" && mkdir "$work/home"
  # shellcheck disable=SC2086
  env -u DISPLAY -u ZANDREL_DEMO -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" \
    "$program" $args >"$work/own" 2>/dev/null
  [ "$status" -eq 0 ] || fail "exit status $status"
  lines=$(wc -l <"$work/through_run")
  own=$(wc -l <"$work/own")
  [ "$lines" -eq "$own" ] || fail "$lines lines on standard output, the program writes $own"
  cmp -s "$work/through_run" "$work/own" || fail "standard output is not the program's"
done

# The window needs one: without a display nothing is built or run.
case_name="a window without a display"
run ""
[ "$status" -eq 1 ] || fail "exit status $status"
grep -q "^run.sh: no display to open the window on" "$work/err" || fail "no refusal"
! grep -q "^build" "$work/steps" || fail "it was built"
! grep -q "^zandrel" "$work/steps" || fail "the program was run"

# A window on a display: the hint comes once.
case_name="a window on a display"
run "$remote_display"
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(grep -c "$hint" "$work/err")" -eq 1 ] || fail "the hint did not come once"
grep -qx "zandrel " "$work/steps" || fail "the program was not run"

[ "$failed" -eq 0 ] && echo "run.sh: all cases passed"
exit "$failed"
