#!/usr/bin/env bash
# close_farewell.sh -- SIGTERM two seconds into the 10 s farewell after Esc ends the game within
# 2 s with status 0; save.dat stays as it was.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2

e2e_start_x
e2e_copy_data "$DATA"
printf '1045000' >"$E2E_DATA/save.dat"
# The intro passes quickly; the farewell, which this test interrupts, at the real rate.
e2e_start_game "$BIN"
e2e_wait_window
e2e_calendar_rate "$E2E_FAST_CALENDAR"
e2e_wait_game game >/dev/null
e2e_calendar_rate 1
e2e_key Escape
sleep 2
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "Esc ended the game before its wait"
kill -TERM "$E2E_GAME_PID"
e2e_wait_exit 2
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "SIGTERM in the farewell ended with status $E2E_GAME_STATUS"
[ "$(cat "$E2E_DATA/save.dat")" = "1045000" ] || e2e_fail "save.dat changed to '$(cat "$E2E_DATA/save.dat")'"
e2e_log "ok"
