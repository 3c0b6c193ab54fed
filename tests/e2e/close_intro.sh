#!/usr/bin/env bash
# close_intro.sh -- a close from outside during the intro is honoured at once: SIGTERM at second 3
# of the title picture, and then the window manager's close (WM_DELETE_WINDOW), each end the
# game within 2 s with status 0 and leave save.dat as it was.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2 WM_DELETE=$3

e2e_start_x
e2e_copy_data "$DATA"
printf '1045000' >"$E2E_DATA/save.dat"

e2e_start_game "$BIN"
e2e_wait_window
sleep 3
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended before the signal"
kill -TERM "$E2E_GAME_PID"
e2e_wait_exit 2
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "SIGTERM in the intro ended with status $E2E_GAME_STATUS"

e2e_start_game "$BIN"
e2e_wait_window
sleep 3
"$WM_DELETE" "$(e2e_window)" || e2e_fail "could not send WM_DELETE_WINDOW"
e2e_wait_exit 2
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "the window manager's close ended with status $E2E_GAME_STATUS"

[ "$(cat "$E2E_DATA/save.dat")" = "1045000" ] || e2e_fail "save.dat changed to '$(cat "$E2E_DATA/save.dat")'"
e2e_log "ok"
