#!/usr/bin/env bash
# held_keys.sh -- Esc held for 2 s (the keyboard repeats it meanwhile), then F4 during the
# farewell: the game closes about 10 s after the press, after one wait, with status 0, and F4 did
# not save. Then, in a new game, Alt+F4 closes it with status 0 and does not save either.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2

e2e_start_x
e2e_copy_data "$DATA"
printf '1045000' >"$E2E_DATA/save.dat"

# The intro passes quickly; the farewell, which this test times, at the real rate.
e2e_start_game "$BIN"
e2e_wait_window
e2e_calendar_rate "$E2E_FAST_CALENDAR"
e2e_wait_game game >/dev/null
e2e_calendar_rate 1
pressed=$(date +%s)
e2e_hold Escape 2
e2e_key F4
e2e_wait_exit 12
elapsed=$(( $(date +%s) - pressed ))
e2e_log "Esc held 2 s: closed after ${elapsed} s"
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "held Esc ended with status $E2E_GAME_STATUS"
[ "$elapsed" -ge 9 ] || e2e_fail "the farewell was cut short (${elapsed} s)"
[ "$(cat "$E2E_DATA/save.dat")" = "1045000" ] || e2e_fail "F4 after Esc saved '$(cat "$E2E_DATA/save.dat")'"

e2e_start_game "$BIN"
e2e_wait_window
e2e_calendar_rate "$E2E_FAST_CALENDAR"
e2e_wait_game game >/dev/null
e2e_key alt+F4
e2e_wait_exit 3
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "Alt+F4 ended with status $E2E_GAME_STATUS"
[ "$(cat "$E2E_DATA/save.dat")" = "1045000" ] || e2e_fail "Alt+F4 saved '$(cat "$E2E_DATA/save.dat")'"
e2e_log "ok"
