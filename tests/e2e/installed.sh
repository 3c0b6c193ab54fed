#!/usr/bin/env bash
# installed.sh -- the installed tree, run as a player would from an unrelated folder with a fresh
# home: intro and scene show with the game's icon on the window, F4 saves into
# ~/.local/share/hunters-trail, a restart finds that save with F3, Esc ends with 0, and --data
# naming an empty folder gives the message and status 1.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1
BUILD=$(dirname "$BIN")

DESTDIR="$E2E_WORK/dest" cmake --install "$BUILD" --prefix /usr >"$E2E_WORK/install.log"
GAME="$E2E_WORK/dest/usr/bin/hunters-trail"
export HOME="$E2E_WORK/home"
unset XDG_DATA_HOME
mkdir -p "$HOME" "$E2E_WORK/elsewhere" "$E2E_WORK/empty"
SAVE="$HOME/.local/share/hunters-trail/save.dat"

# Starts the installed game in the unrelated folder.
start_installed() {
  (cd "$E2E_WORK/elsewhere" && e2e_exec_game "$GAME" "$@" >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err") &
  E2E_GAME_PID=$!
}

e2e_start_x
start_installed
e2e_wait_window
sleep 3
title=$(e2e_shot title)
e2e_float_gt "$(e2e_brightness "$title")" 0.05 || e2e_fail "the title picture is black"
# The rest of the intro and the farewells are not what this test looks at.
e2e_calendar_rate "$E2E_FAST_CALENDAR"
icon=$(xprop -id "$(e2e_window)" _NET_WM_ICON 2>&1 || true)
grep -q 'Icon (128 x 128)' <<<"$icon" || e2e_fail "no 128 px icon on the window: ${icon:0:200}"
first=$(e2e_wait_game first)
[ "$(e2e_diff "$title" "$first")" -gt 10000 ] || e2e_fail "the scene did not replace the title"
[ ! -e "$HOME/.local" ] || e2e_fail "the save folder was made before any save"
e2e_key F4
sleep 1
[ "$(cat "$SAVE" 2>/dev/null)" = 1011000 ] || e2e_fail "F4 wrote '$(cat "$SAVE" 2>/dev/null)' to $SAVE"
[ "$(stat -c %s "$SAVE")" -eq 7 ] || e2e_fail "the save is not seven bytes"
[ "$(stat -c %a "$(dirname "$SAVE")")" = 700 ] || e2e_fail "the save folder has mode $(stat -c %a "$(dirname "$SAVE")")"
[ -z "$(ls -A "$E2E_WORK/elsewhere")" ] || e2e_fail "the game wrote into the folder it was started in"
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "Esc ended with status $E2E_GAME_STATUS"

# A later save (level 2, 5000 points) in the same place: the restarted game's F3 reads it,
# and F4 writes it back there.
printf '1025000' >"$SAVE"
start_installed
e2e_wait_window
before=$(e2e_wait_game before)
sleep 1
e2e_key F3
sleep 1
after=$(e2e_shot after)
[ "$(e2e_diff "$before" "$after" 220x55+5+5)" -gt 20 ] || e2e_fail "the HUD did not change after F3"
rm "$SAVE"
e2e_key F4
sleep 1
[ "$(cat "$SAVE" 2>/dev/null)" = 1025000 ] || e2e_fail "F4 after F3 wrote '$(cat "$SAVE" 2>/dev/null)'"
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "Esc ended with status $E2E_GAME_STATUS"

# No data where --data points: the box names the folder; answered, the game ends with 1.
start_installed --data "$E2E_WORK/empty"
e2e_wait_error_box 100
box=$E2E_BOX
xdotool key --window "$box" Return
e2e_wait_exit 10
[ "$E2E_GAME_STATUS" -eq 1 ] || e2e_fail "an empty --data folder ended with status $E2E_GAME_STATUS"
grep -q "holds no game data" "$E2E_WORK/game.err" && grep -qF "$E2E_WORK/empty" "$E2E_WORK/game.err" ||
  e2e_fail "the message: $(cat "$E2E_WORK/game.err")"
e2e_log "ok"
