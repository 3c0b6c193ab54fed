#!/usr/bin/env bash
# setup_deps_lock.sh -- scripts/setup-deps while another install holds the package manager: the
# package lists' update is tried again until the lock is free, and the install itself waits for
# dpkg's lock; any other failure of the update is reported at once. apt-get, dpkg-query, id and
# sleep are stand-ins on PATH that note what they were asked.
set -euo pipefail
ROOT=$1
work=$(mktemp -d /tmp/ht-setup-deps.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/bin"
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "apt-get $*" >>"$FAKE_LOG"
if [[ " $* " == *" update "* ]]; then
  n=$(cat "$FAKE_STATE" 2>/dev/null || echo 0)
  echo $((n + 1)) >"$FAKE_STATE"
  if [ "$n" -lt "$FAKE_UPDATE_FAILURES" ]; then echo "$FAKE_UPDATE_ERROR" >&2; exit 100; fi
fi
exit 0
FAKE
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"       # every package missing
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"               # as root
printf '#!/bin/sh\necho "sleep $*" >>"$FAKE_LOG"\n' >"$work/bin/sleep"
chmod +x "$work/bin"/*

# failures before success | the update's error | status | what the log must show (A: one
# apt-get call as setup-deps makes it)
lock='E: Could not get lock /var/lib/apt/lists/lock. It is held by process 42 (apt-get)'
while IFS='|' read -r failures error expected_status pattern; do
  [ "$error" = LOCK ] && error=$lock
  pattern=${pattern//A/apt-get -o DPkg::Lock::Timeout=600}
  : >"$work/log"
  rm -f "$work/state"
  status=0
  PATH="$work/bin:$PATH" FAKE_LOG=$work/log FAKE_STATE=$work/state FAKE_UPDATE_FAILURES=$failures \
    FAKE_UPDATE_ERROR=$error bash "$ROOT/scripts/setup-deps" >/dev/null 2>&1 || status=$?
  [ "$status" -eq "$expected_status" ] || fail "$failures failures of '$error': status $status"
  grep -qE "$pattern" <(tr '\n' ' ' <"$work/log") || fail "$failures failures of '$error': $(cat "$work/log")"
done <<'TABLE'
0|none|0|^A update -qq A install -y
2|LOCK|0|^(A update -qq sleep 10 ){2}A update -qq A install -y
100|LOCK|1|^(A update -qq sleep 10 ){60}A update -qq $
1|E: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease|1|^A update -qq $
TABLE
echo "ok: setup-deps waits for the package manager's locks"
