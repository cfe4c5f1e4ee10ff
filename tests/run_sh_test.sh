#!/bin/sh
# run.sh's program names: --help lists the ten programs, one line each, and exits 0;
# an unknown name lists them on standard error and exits 2, building nothing.
run="$1/run.sh"
programs="bench41 bench31 bench21 bench22 view23 view22 view42 view43 view33 view32"
fail() { echo "FAIL: $*" >&2; exit 1; }

check_list() {
  for p in $programs; do
    [ "$(grep -c "^$p " "$1")" = 1 ] || fail "$2 does not list $p on one line: $(cat "$1")"
  done
}

out="$(mktemp)"; err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
for option in --help -h; do
  "$run" $option >"$out" 2>"$err"; status=$?
  [ $status = 0 ] || fail "run.sh $option exits $status"
  check_list "$out" "run.sh $option"
  [ -s "$err" ] && fail "run.sh $option writes to standard error: $(cat "$err")"
done
"$run" foo >"$out" 2>"$err"; status=$?
[ $status = 2 ] || fail "run.sh foo exits $status"
check_list "$err" "run.sh foo"
grep -q "unknown program 'foo'" "$err" || fail "run.sh foo does not name the word: $(cat "$err")"
[ -s "$out" ] && fail "run.sh foo writes to standard output"
exit 0
