#!/usr/bin/env bash
# play.sh -- a player's session: intro pictures, the first game picture with its red HUD lines,
# scrolling with Right, pause and resume with F2, a save with F4, and Esc ending with status 0.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2

e2e_start_x
e2e_copy_data "$DATA"
e2e_start_game "$BIN"
e2e_wait_window
sleep 3
title=$(e2e_shot title)
e2e_float_gt "$(e2e_brightness "$title")" 0.05 || e2e_fail "the title picture is black"

sleep 10
story=$(e2e_shot story)
[ "$(e2e_diff "$title" "$story")" -gt 10000 ] || e2e_fail "the second intro picture did not follow the title"

# The intro lasts 30 s in all; the game picture with its red HUD lines follows.
sleep 14
shot=$(e2e_shot story-still)
[ "$(e2e_diff "$story" "$shot")" -eq 0 ] || e2e_fail "the story picture did not stay for its 20 s"
game1=$(e2e_wait_game game1)
[ "$(e2e_diff "$story" "$game1")" -gt 10000 ] || e2e_fail "the game picture did not replace the intro"

e2e_hold Right 2
game2=$(e2e_shot game2)
[ "$(e2e_diff "$game1" "$game2" 640x380+0+100)" -gt 5000 ] || e2e_fail "holding Right did not scroll the scene"

e2e_key F2
sleep 0.5
paused1=$(e2e_shot paused1)
sleep 1.5
paused2=$(e2e_shot paused2)
[ "$(e2e_diff "$paused1" "$paused2")" -eq 0 ] || e2e_fail "the picture moved during the pause"
e2e_key F2
e2e_hold Right 1
resumed=$(e2e_shot resumed)
[ "$(e2e_diff "$paused2" "$resumed")" -gt 1000 ] || e2e_fail "F2 again did not resume the game"

e2e_key F4
sleep 0.5
[ -f "$E2E_DATA/save.dat" ] || e2e_fail "F4 wrote no save.dat"
[ "$(cat "$E2E_DATA/save.dat")" = "1011000" ] || e2e_fail "save.dat holds '$(cat "$E2E_DATA/save.dat")'"
[ "$(stat -c %s "$E2E_DATA/save.dat")" -eq 7 ] || e2e_fail "save.dat is not seven bytes"

e2e_key Escape
sleep 5
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "Esc ended the game before its wait"
e2e_wait_exit 15
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "Esc ended with status $E2E_GAME_STATUS"
e2e_log "ok"
