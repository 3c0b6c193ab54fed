#!/usr/bin/env bash
# restore.sh -- a saved game of level 2 and score 5000 restored with F3 is what F4 writes back;
# the HUD shows it; SIGTERM then ends the game cleanly with status 0.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2

e2e_start_x
e2e_copy_data "$DATA"
printf '1025000' >"$E2E_DATA/save.dat"
e2e_start_game "$BIN"
e2e_wait_window
e2e_calendar_rate "$E2E_FAST_CALENDAR"  # the intro and farewell are not what this test looks at
before=$(e2e_wait_game before)
sleep 1
e2e_key F3
sleep 1
after=$(e2e_shot after)
[ "$(e2e_diff "$before" "$after" 220x55+5+5)" -gt 20 ] || e2e_fail "the HUD did not change after F3"
rm -f "$E2E_DATA/save.dat"
e2e_key F4
sleep 0.5
[ "$(cat "$E2E_DATA/save.dat" 2>/dev/null)" = "1025000" ] || e2e_fail "F4 after F3 wrote '$(cat "$E2E_DATA/save.dat" 2>/dev/null)'"

kill -TERM "$E2E_GAME_PID"
e2e_wait_exit 5
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "SIGTERM ended with status $E2E_GAME_STATUS"
e2e_log "ok"
