#!/usr/bin/env bash
# options_window.sh -- the options screen as a player meets it on a 1920 x 1080 desktop: F9 opens
# it over the dimmed game, Return on its first row turns the full screen into a window, Esc leaves
# it with the game's picture as it was; after a quit, the game started again with no option opens
# the same window, and the settings file says so.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2
SETTINGS="$XDG_CONFIG_HOME/hunters-trail/settings.ini"
# The HUD's red lines on a full-screen picture of 1440 x 1080 at x 240 (2.25 times the picture).
HUD_FULL=400x100+251+11

e2e_start_x 1920x1080x24
e2e_start_wm
e2e_copy_data "$DATA"
e2e_start_game "$BIN"
e2e_wait_window
e2e_wait_geometry '1920x1080+0+0' >/dev/null
# Space ends each of the intro's two waits.
sleep 2
e2e_key space
sleep 1
e2e_key space
game=$(e2e_wait_game game "$HUD_FULL")
[ ! -e "$SETTINGS" ] || e2e_fail "a settings file was written before any setting changed"

e2e_key F9
sleep 1
shot=$(e2e_shot options)
# Dimmed: the picture under the screen is much darker than the game was.
e2e_float_gt "$(awk -v a="$(e2e_brightness "$game")" -v b="$(e2e_brightness "$shot")" 'BEGIN { print a - 2 * b }')" 0 ||
  e2e_fail "the options screen does not dim the game"
e2e_float_gt "$(e2e_red_fraction "$shot" "$HUD_FULL")" 0.02 && e2e_fail "the HUD shows through undimmed"

e2e_key Return
g=$(e2e_wait_geometry '1280x960+*')
e2e_log "windowed from the options screen: $g"
# The window may show a moment before the file is replaced: wait for it, a few seconds at most.
for _ in $(seq 50); do grep -qx 'display = window' "$SETTINGS" 2>/dev/null && break; sleep 0.1; done
grep -qx 'display = window' "$SETTINGS" || e2e_fail "the settings file does not hold the window: $(cat "$SETTINGS" 2>/dev/null)"
e2e_key Escape
sleep 1
inside=${g#*+}
convert "$(e2e_shot after)" -crop "1280x960+${inside%+*}+${inside#*+}" +repage "$E2E_WORK/after-inside.png"
# As bright as the game was, in a window now.
e2e_float_gt "$(awk -v a="$(e2e_brightness "$E2E_WORK/after-inside.png")" -v g="$(e2e_brightness "$game")" \
  'BEGIN { print a - 0.9 * g }')" 0 || e2e_fail "the game's picture did not come back when the screen closed"

kill -TERM "$E2E_GAME_PID"
e2e_wait_exit 60
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "the game ended with status $E2E_GAME_STATUS"

# Started again with no option: the window is kept.
e2e_start_game "$BIN"
e2e_wait_window
g=$(e2e_wait_geometry '1280x960+*')
e2e_log "started again: $g"
grep -q 'could not\|keeping the default' "$E2E_WORK/game.err" && e2e_fail "warnings: $(cat "$E2E_WORK/game.err")"
kill -TERM "$E2E_GAME_PID"
e2e_wait_exit 60
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "the game ended with status $E2E_GAME_STATUS"
e2e_log "PASS"
