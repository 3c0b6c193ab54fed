#!/usr/bin/env bash
# scale.sh -- --scale nearest on a 1920 x 1080 screen shows only colours of the picture itself
# (no blended pixels); the default linear scaling, as the check's counter-proof, blends.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2

e2e_start_x 1920x1080x24
e2e_copy_data "$DATA"

# The colours of both intro pictures, one "#RRGGBB" a line.
# (A histogram lists each colour once, where a pixel listing would give 1.5 million lines.)
colours() { convert "$1" -depth 8 -format %c histogram:info:- | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p' | sort -u; }
{ colours "bmp:$E2E_DATA/intro.tzb"; colours "bmp:$E2E_DATA/intro02.tzb"; } | sort -u >"$E2E_WORK/source.txt"

# stray_colours SCALE: the number of colours on the screen's picture area that neither intro
# picture has, with the game started with --scale SCALE.
stray_colours() {
  e2e_start_game "$BIN" --scale "$1"
  e2e_wait_window
  sleep 3  # the title picture is up, well inside its 10 s
  local shot
  shot=$(e2e_shot "scale-$1")
  kill -9 "$E2E_GAME_PID"
  wait "$E2E_GAME_PID" 2>/dev/null || true
  E2E_GAME_PID=
  convert "$shot" -crop 1440x1080+240+0 +repage "$E2E_WORK/picture-$1.png"
  e2e_float_gt "$(e2e_brightness "$E2E_WORK/picture-$1.png")" 0.05 || e2e_fail "no picture with --scale $1"
  colours "$E2E_WORK/picture-$1.png" | comm -23 - "$E2E_WORK/source.txt" | wc -l
}

nearest=$(stray_colours nearest)
e2e_log "nearest: $nearest colours not in the pictures"
[ "$nearest" -eq 0 ] || e2e_fail "--scale nearest blended $nearest colours"

linear=$(stray_colours linear)
e2e_log "linear: $linear colours not in the pictures"
[ "$linear" -gt 1000 ] || e2e_fail "linear scaling made only $linear new colours: the check proves nothing"
e2e_log "PASS"
