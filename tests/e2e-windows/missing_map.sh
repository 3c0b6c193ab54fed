#!/usr/bin/env bash
# missing_map.sh -- the unpacked zip without JUNGLE00.MAP: Windows' own message box, captioned
# "Error", and the game ends with a non-zero status once it is answered.
source "$(dirname "$0")/../../scripts/e2e-windows-lib.sh"
ZIP=$1

e2e_start_x
e2e_unzip "$ZIP"
rm "$E2E_DATA/JUNGLE00.MAP"
e2e_start_game
# The map is read after the 30 s intro; then the box shows until it is answered.
for _ in $(seq 600); do
  box=$(xdotool search --name '^Error$' 2>/dev/null | head -n1 || true)
  [ -n "$box" ] && break
  kill -0 "$E2E_GAME_PID" 2>/dev/null || break
  sleep 0.1
done
[ -n "${box:-}" ] || e2e_fail "no error box appeared"
sleep 0.5
shot=$(e2e_shot errorbox)
# The box is drawn by Windows (here wine's user32): a light face with the error icon's red.
region=$(e2e_window_region "$box")
box_shot="$E2E_WORK/box.png"
convert "$shot" -crop "$region" +repage "$box_shot"
e2e_float_gt "$(e2e_brightness "$box_shot")" 0.6 || e2e_fail "the box at $region is not a light dialog"
e2e_float_gt "$(e2e_reddish_fraction "$shot" "$region")" 0.005 || e2e_fail "the box at $region shows no error icon"
xdotool key --window "$box" Return
e2e_wait_exit 10
[ "$E2E_GAME_STATUS" -ne 0 ] || e2e_fail "a failed start ended with status 0"
# What the box said also went to standard error, which wine passes on.
grep -q "Could not load map JUNGLE00.MAP" "$E2E_WORK/game.err" || e2e_fail "the message does not name the map: $(cat "$E2E_WORK/game.err")"
e2e_log "ok: status $E2E_GAME_STATUS"
