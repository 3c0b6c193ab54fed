#!/usr/bin/env bash
# play.sh -- a Windows player's session from the unpacked zip: the game's icon on its window, the
# intro, the game picture with its red HUD lines at the top left, a save with F4 beside the
# game's files, Esc ending with 0.
source "$(dirname "$0")/../../scripts/e2e-windows-lib.sh"
ZIP=$1

e2e_start_x
e2e_unzip "$ZIP"
e2e_start_game
e2e_wait_window
# The window shows the game's icon, the green jungle disc, not wine's stock glass.
green=$(e2e_window_icon_green "$(e2e_window)")
e2e_float_gt "$green" 0.1 || e2e_fail "the window's icon is not the game's (green fraction $green)"
sleep 3
title=$(e2e_shot title)
e2e_float_gt "$(e2e_brightness "$title")" 0.05 || e2e_fail "the title picture is black"

sleep 10
story=$(e2e_shot story)
[ "$(e2e_diff "$title" "$story")" -gt 10000 ] || e2e_fail "the second intro picture did not follow the title"

game1=$(e2e_wait_game game1)
[ "$(e2e_diff "$story" "$game1")" -gt 10000 ] || e2e_fail "the game picture did not replace the intro"

e2e_hold Right 2
game2=$(e2e_shot game2)
[ "$(e2e_diff "$game1" "$game2" 640x380+0+100)" -gt 5000 ] || e2e_fail "holding Right did not scroll the scene"

e2e_key F4
for _ in $(seq 20); do [ -f "$E2E_DATA/save.dat" ] && break; sleep 0.25; done
[ -f "$E2E_DATA/save.dat" ] || e2e_fail "F4 wrote no save.dat beside the game"
[ "$(cat "$E2E_DATA/save.dat")" = "1011000" ] || e2e_fail "save.dat holds '$(cat "$E2E_DATA/save.dat")'"
[ "$(stat -c %s "$E2E_DATA/save.dat")" -eq 7 ] || e2e_fail "save.dat is not seven bytes"

e2e_key Escape
e2e_wait_exit 20
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "Esc ended with status $E2E_GAME_STATUS"
e2e_log "ok"
