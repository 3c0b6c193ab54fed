#!/usr/bin/env bash
# timedemo.sh -- the real binary, headless, plays the whole-game demo as a timedemo: it must reach
# the final score with every checkpoint in step (the binary checks the state hashes the demo
# holds, at each level start and at the end) and print the frames and the end the expect file
# gives. Damaged, foreign and missing demos end with status 2 and a reason, before any window.
set -u
bin=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)
demo=$here/whole-game.demo
frames=$(sed -n 1p "$here/whole-game.expect")
ending=$(sed -n 2p "$here/whole-game.expect")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$(cd "$data" && "$bin" --timedemo "$demo" 2>"$work/err")
status=$?
cat "$work/err"
echo "$out"
[ "$status" -eq 0 ] || fail "timedemo status $status"
[ -s "$work/err" ] && fail "timedemo wrote to standard error"
echo "$out" | grep -Eq "^timedemo: $frames in [0-9]+\.[0-9]+ s \([0-9]+ fps\), $ending\$" ||
  fail "expected '$frames ... $ending'"

# Each broken demo: status 2, a line naming the file and the reason, and nothing else started.
head -c 200 "$demo" >"$work/truncated.demo"
cp "$data/JUNGLEZ.tzb" "$work/picture.demo"
printf 'HTDEMO\x1a\n\x07\x00' >"$work/format7.demo"
check_refused() {
  local file=$1 reason=$2
  (cd "$data" && "$bin" --timedemo "$file" >"$work/out" 2>"$work/err")
  local st=$?
  [ "$st" -eq 2 ] || fail "$file: status $st, expected 2"
  grep -q "demo $file: $reason" "$work/err" || fail "$file: no '$reason' in: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "$file: printed $(cat "$work/out")"
  return 0
}
check_refused "$work/truncated.demo" "truncated"
check_refused "$work/picture.demo" "not a Hunter's Trail demo"
check_refused "$work/format7.demo" "demo format version 7"
check_refused "$work/missing.demo" "cannot open the file"
(cd "$data" && "$bin" --playdemo "$demo" --record "$work/x.demo" >/dev/null 2>&1)
[ $? -eq 2 ] || fail "two demo options accepted"
echo "PASS"
