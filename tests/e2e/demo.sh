#!/usr/bin/env bash
# demo.sh -- a game recorded with --record from real key presses plays back in step as a
# timedemo (every checkpoint matched), and --playdemo shows it in the window until Esc ends it
# at once, without the game's farewell.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2
DEMO=$E2E_WORK/live.demo

e2e_start_x
e2e_copy_data "$DATA"
e2e_start_game "$BIN" --record "$DEMO"
e2e_wait_window
e2e_calendar_rate "$E2E_FAST_CALENDAR"  # the intro and farewell are not what this test looks at
e2e_wait_game recording >/dev/null
e2e_hold Right 3
e2e_hold Down 1
e2e_key F2
sleep 0.5
e2e_key F2
e2e_hold Right 2
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "the recorded game ended with status $E2E_GAME_STATUS"
[ -s "$DEMO" ] || e2e_fail "--record wrote no demo"

line=$(cd "$E2E_DATA" && SDL_VIDEODRIVER=dummy "$BIN" --timedemo "$DEMO" 2>"$E2E_WORK/timedemo.err") ||
  e2e_fail "timedemo of the recording failed: $(cat "$E2E_WORK/timedemo.err")"
e2e_log "$line"
echo "$line" | grep -Eq '^timedemo: [0-9]{3,} frames in [0-9.]+ s \([0-9]+ fps\), scene [1-3], level 1, score [0-9]+$' ||
  e2e_fail "unexpected timedemo line: $line"

e2e_calendar_rate 1
e2e_start_game "$BIN" --playdemo "$DEMO"
e2e_wait_window
e2e_calendar_rate "$E2E_FAST_CALENDAR"
played=$(e2e_wait_game playback)
# The playback's own Esc, should it come first, starts a farewell of its real length.
e2e_calendar_rate 1
e2e_hold Left 2  # the keyboard plays no part in a playback
e2e_key Escape
e2e_wait_exit 5
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "Esc ended the playback with status $E2E_GAME_STATUS"
e2e_log "ok ($played)"
