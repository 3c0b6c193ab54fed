#!/usr/bin/env bash
# window.sh -- --window on a 1920 x 1080 desktop: a 1280 x 960 window; Alt+Enter makes it cover
# the screen with the picture 1440 x 1080 between black bars of 240 px, and brings it back; a
# window resized to 1000 x 600 shows the picture 800 x 600 between bars of 100 px.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2

e2e_start_x 1920x1080x24
e2e_start_wm
e2e_copy_data "$DATA"
e2e_start_game "$BIN" --window
e2e_wait_window
win=$(e2e_window)

# Largest channel value 0..1 in a region of a screenshot: 0 means all black.
brightest() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:maxima]' info:; }

g=$(e2e_wait_geometry '1280x960+*')
e2e_log "windowed: $g"
sleep 2  # the title picture is up
shot=$(e2e_shot windowed)
inside=${g#*+}
e2e_float_gt "$(e2e_brightness "$(convert "$shot" -crop "1280x960+${inside%+*}+${inside#*+}" +repage \
  "$E2E_WORK/windowed-inside.png" && echo "$E2E_WORK/windowed-inside.png")")" 0.05 ||
  e2e_fail "the window shows no picture"

xdotool key --window "$win" alt+Return
g=$(e2e_wait_geometry '1920x1080+0+0')
e2e_log "full screen: $g"
sleep 1
shot=$(e2e_shot fullscreen)
[ "$(brightest "$shot" 240x1080+0+0)" = 0 ] || e2e_fail "the left bar is not black"
[ "$(brightest "$shot" 240x1080+1680+0)" = 0 ] || e2e_fail "the right bar is not black"
# The picture reaches exactly to the bars: its outermost columns are not black.
e2e_float_gt "$(brightest "$shot" 1x1080+240+0)" 0 || e2e_fail "the picture does not begin at x 240"
e2e_float_gt "$(brightest "$shot" 1x1080+1679+0)" 0 || e2e_fail "the picture does not end at x 1679"
e2e_float_gt "$(e2e_brightness "$(convert "$shot" -crop 1440x1080+240+0 +repage "$E2E_WORK/fs.png" &&
  echo "$E2E_WORK/fs.png")")" 0.05 || e2e_fail "no picture between the bars"

xdotool key --window "$win" alt+Return
g=$(e2e_wait_geometry '1280x960+*')
e2e_log "windowed again: $g"

xdotool windowsize "$win" 1000 600
g=$(e2e_wait_geometry '1000x600+*')
e2e_log "resized: $g"
sleep 1
shot=$(e2e_shot resized)
inside=${g#*+}
x=${inside%+*} y=${inside#*+}
[ "$(brightest "$shot" "100x600+$x+$y")" = 0 ] || e2e_fail "the left bar of the resized window is not black"
[ "$(brightest "$shot" "100x600+$((x + 900))+$y")" = 0 ] || e2e_fail "the right bar is not black"
e2e_float_gt "$(brightest "$shot" "1x600+$((x + 100))+$y")" 0 || e2e_fail "the picture does not begin at 100"
e2e_float_gt "$(brightest "$shot" "1x600+$((x + 899))+$y")" 0 || e2e_fail "the picture does not end at 899"

# A system close waits for the intro to end; the rest of it need not take its real time.
e2e_calendar_rate "$E2E_FAST_CALENDAR"
kill -TERM "$E2E_GAME_PID"
e2e_wait_exit 60
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "the game ended with status $E2E_GAME_STATUS"
e2e_log "PASS"
