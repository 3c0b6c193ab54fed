#!/usr/bin/env bash
# missing_map.sh -- a data folder without JUNGLE00.MAP: the error box names the file, and the game
# ends with a non-zero status before any frame.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2

e2e_start_x
e2e_copy_data "$DATA"
rm "$E2E_DATA/JUNGLE00.MAP"
e2e_calendar_rate "$E2E_FAST_CALENDAR"  # the intro and farewell are not what this test looks at
e2e_start_game "$BIN"
# The map is read after the 30 s intro; then the box shows until it is answered.
e2e_wait_error_box 600
box=$E2E_BOX
e2e_shot errorbox >/dev/null
xdotool key --window "$box" Return
e2e_wait_exit 10
[ "$E2E_GAME_STATUS" -ne 0 ] || e2e_fail "a failed start ended with status 0"
grep -q "Could not load map JUNGLE00.MAP" "$E2E_WORK/game.err" || e2e_fail "the message does not name the map: $(cat "$E2E_WORK/game.err")"
e2e_log "ok"
