#!/usr/bin/env bash
# no_display.sh -- a display that cannot be opened: the game says so and ends with a non-zero
# status before any frame (no intro is shown: the failure comes first).
set -euo pipefail
BIN=$1 DATA=$2
work=$(mktemp -d /tmp/ht-nodisplay.XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$DATA"/. "$work"/
set +e
(cd "$work" && SDL_VIDEODRIVER=no-such-driver timeout 20 "$BIN" >"$work/out" 2>"$work/err")
status=$?
set -e
[ "$status" -ne 124 ] || { echo "FAIL: the game did not end" >&2; exit 1; }
[ "$status" -ne 0 ] || { echo "FAIL: a display that cannot be opened ended with status 0" >&2; exit 1; }
grep -q "could not set video mode 640x480x8" "$work/err" || { echo "FAIL: message: $(cat "$work/err")" >&2; exit 1; }
echo "ok: status $status, $(cat "$work/err")"
