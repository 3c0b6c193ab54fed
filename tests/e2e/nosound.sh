#!/usr/bin/env bash
# nosound.sh -- a machine without a sound device: the error box as always, with standard error
# naming --nosound; with --nosound the game starts, Space skips the intro, the first scene shows,
# F4 saves, and a second Esc ends the farewell at once with status 0.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2

e2e_start_x
e2e_copy_data "$DATA"
# A driver that does not exist: no device opens, whatever the machine has.
export SDL_AUDIODRIVER=no-such-driver

e2e_start_game "$BIN"
e2e_wait_error_box 200
box=$E2E_BOX
xdotool key --window "$box" Return
e2e_wait_exit 10
[ "$E2E_GAME_STATUS" -ne 0 ] || e2e_fail "a start without a sound device ended with status 0"
grep -q "Error setting up the sound device" "$E2E_WORK/game.err" || e2e_fail "the message is missing: $(cat "$E2E_WORK/game.err")"
grep -q -- "--nosound" "$E2E_WORK/game.err" || e2e_fail "standard error does not name --nosound: $(cat "$E2E_WORK/game.err")"
# The box took the display back to the desktop; that is no setting of the player's.
[ ! -e "$XDG_CONFIG_HOME/hunters-trail/settings.ini" ] || e2e_fail "the error box wrote the settings file"

e2e_start_game "$BIN" --nosound
e2e_wait_window
sleep 2
title=$(e2e_shot title)
e2e_float_gt "$(e2e_brightness "$title")" 0.05 || e2e_fail "the title picture is black"
started=$(date +%s)
e2e_key space
game=$(e2e_wait_game game)
waited=$(( $(date +%s) - started ))
e2e_log "the first scene $waited s after Space"
[ "$waited" -lt 10 ] || e2e_fail "Space did not end the intro (the scene came after $waited s)"
[ "$(e2e_diff "$title" "$game")" -gt 10000 ] || e2e_fail "the game picture did not replace the title"

e2e_hold Right 1
e2e_key F4
sleep 0.5
[ "$(cat "$E2E_DATA/save.dat" 2>/dev/null)" = "1011000" ] || e2e_fail "F4 did not save without sound"

e2e_key Escape
sleep 1
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the first Esc ended the game before its farewell"
e2e_key Escape
e2e_wait_exit 3
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "Esc ended with status $E2E_GAME_STATUS"
if grep -q "Error" "$E2E_WORK/game.err"; then e2e_fail "errors with --nosound: $(cat "$E2E_WORK/game.err")"; fi
e2e_log "ok"
