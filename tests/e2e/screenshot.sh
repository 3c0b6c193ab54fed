#!/usr/bin/env bash
# screenshot.sh -- F12 writes the picture on the screen as a 640 x 480 PNG into the pictures
# folder: during the intro the very picture shown; in a pause the same but for the "Paused" sign,
# which lies over the picture and not in it.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2

e2e_start_x
e2e_copy_data "$DATA"
export XDG_PICTURES_DIR="$E2E_WORK/Bilder"
shots="$XDG_PICTURES_DIR/Hunter's Trail"
e2e_start_game "$BIN"
e2e_wait_window
sleep 1.5
title=$(e2e_shot title)
e2e_key F12
sleep 0.5
first=$(ls "$shots"/*.png 2>/dev/null | head -n1)
[ -n "$first" ] || e2e_fail "F12 wrote no PNG into $shots"
[ "$(identify -format '%w x %h' "$first")" = "640 x 480" ] || e2e_fail "the PNG is $(identify -format '%w x %h' "$first")"
grep -q "Screenshot saved: $first" "$E2E_WORK/game.out" || e2e_fail "the path was not told: $(cat "$E2E_WORK/game.out")"
[ "$(e2e_diff "$title" "$first")" -eq 0 ] || e2e_fail "the PNG differs from the title picture on the screen"
noted=$(e2e_shot noted)
[ "$(e2e_diff "$title" "$noted" 640x100+0+380)" -gt 500 ] || e2e_fail "no note at the bottom of the screen"
sleep 2.5
after=$(e2e_shot after-note)
[ "$(e2e_diff "$title" "$after")" -eq 0 ] || e2e_fail "the note did not go after its moment"

e2e_key space
e2e_wait_game game >/dev/null
e2e_key F2
sleep 0.5
e2e_key F12
sleep 3  # the screenshot's note goes; the sign stays
screen=$(e2e_shot paused)
second=$(ls "$shots"/*.png | grep -v "^$first\$" | head -n1)
[ -n "$second" ] || e2e_fail "the second F12 wrote no PNG"
# Only the sign in the middle tells the screen from the PNG.
convert "$screen" "$second" -compose difference -composite -threshold 0 "$E2E_WORK/delta.png"
box=$(convert "$E2E_WORK/delta.png" -format '%@' info:)
e2e_log "screen and PNG differ in $box"
read -r w h x y < <(sed -E 's/([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)/\1 \2 \3 \4/' <<<"$box")
[ "$w" -gt 60 ] && [ "$w" -lt 300 ] && [ "$h" -gt 20 ] && [ "$h" -lt 120 ] || e2e_fail "the difference is not the sign: $box"
[ $((x + w / 2)) -gt 300 ] && [ $((x + w / 2)) -lt 340 ] && [ $((y + h / 2)) -gt 220 ] && [ $((y + h / 2)) -lt 260 ] ||
  e2e_fail "the difference is not in the middle: $box"
e2e_key F2
e2e_key Escape
e2e_key Escape
e2e_wait_exit 5
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "Esc ended with status $E2E_GAME_STATUS"
e2e_log "ok"
