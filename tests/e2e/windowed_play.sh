#!/usr/bin/env bash
# windowed_play.sh -- a game in a window: another window taking the focus stops the frames, and
# Right held when the focus went is not stuck when the game has it back; Alt+Enter during the
# help picture's pause shows that picture full screen and back, and F1 then goes on playing.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2

e2e_start_x 1920x1080x24
e2e_start_wm
e2e_copy_data "$DATA"
e2e_start_game "$BIN" --window=1280x960 --scale integer
e2e_wait_window
e2e_calendar_rate "$E2E_FAST_CALENDAR"  # the intro and farewell are not what this test looks at
win=$(e2e_window)

# The window's inside as X Y on the screen.
read -r wx wy < <(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  END {print x, y}')
inside="1280x960+$wx+$wy"
# The picture at 2x, crisp: the HUD lines, and the tree tops right of the hunter (who stays at
# x 311 while the scene scrolls), where no animal runs.
hud="440x110+$((wx + 10))+$((wy + 10))"
trees="480x100+$((wx + 800))+$wy"

e2e_wait_game game >/dev/null "$hud"
e2e_log "the game runs in the window at +$wx+$wy"
xdotool keydown Right
sleep 1.5
a=$(e2e_shot held-a)
sleep 0.5
b=$(e2e_shot held-b)
[ "$(e2e_diff "$a" "$b" "$trees")" -gt 1000 ] || e2e_fail "holding Right did not scroll the scene"

# Another window takes the focus while Right is still down.
xmessage -geometry 200x60+0+0 "another window" &
other_pid=$!
for _ in $(seq 50); do
  other=$(xdotool search --class Xmessage 2>/dev/null | head -n1 || true)
  [ -n "$other" ] && break
  sleep 0.1
done
[ -n "$other" ] || e2e_fail "the other window did not show"
xdotool windowactivate --sync "$other" 2>/dev/null || xdotool windowfocus --sync "$other"
sleep 0.5
p1=$(e2e_shot away-1)
sleep 1
p2=$(e2e_shot away-2)
[ "$(e2e_diff "$p1" "$p2" "$inside")" -eq 0 ] || e2e_fail "frames ran without the focus"
xdotool keyup Right  # let go while the other window has the keyboard

xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
sleep 0.5
r1=$(e2e_shot back-1)
sleep 1.5
r2=$(e2e_shot back-2)
kill "$other_pid" 2>/dev/null || true
[ "$(e2e_diff "$r1" "$r2" "$trees")" -eq 0 ] || e2e_fail "Right stayed stuck: the scene scrolls on"
# (With no animal about, a standing hunter gives the same picture frame after frame: a key
# pressed anew shows whether frames run.)
e2e_hold Right 1
r3=$(e2e_shot back-3)
[ "$(e2e_diff "$r2" "$r3" "$trees")" -gt 1000 ] || e2e_fail "the frames did not go on with the focus back"

# The help picture pauses the game; Alt+Enter shows it again full screen (2x, crisp, bars round).
e2e_key F1
sleep 1
xdotool key --window "$win" alt+Return
for _ in $(seq 50); do
  [ "$(xwininfo -id "$win" | awk '/Width:/ {print $NF}')" = 1920 ] && break
  sleep 0.1
done
sleep 1
h1=$(e2e_shot help-1)
sleep 1
h2=$(e2e_shot help-2)
[ "$(e2e_diff "$h1" "$h2" 1920x1080+0+0)" -eq 0 ] || e2e_fail "the picture moved during the help pause"
# (compare writes large counts as 1.2e+06)
e2e_float_gt "$(e2e_diff "$r2" "$h1" 1280x960+320+60)" 10000 || e2e_fail "full screen does not show the help picture"
[ "$(convert "$h1" -crop 320x1080+0+0 +repage -format '%[fx:maxima]' info:)" = 0 ] ||
  e2e_fail "the bar beside the full-screen help picture is not black"
xdotool key --window "$win" alt+Return
for _ in $(seq 50); do
  [ "$(xwininfo -id "$win" | awk '/Width:/ {print $NF}')" = 1280 ] && break
  sleep 0.1
done
read -r wx wy < <(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  END {print x, y}')
inside="1280x960+$wx+$wy"
trees="480x100+$((wx + 800))+$wy"
sleep 0.5
w1=$(e2e_shot help-window)
e2e_float_gt "$(convert "$w1" -crop "$inside" +repage -colorspace Gray -format '%[fx:mean]' info:)" 0.05 ||
  e2e_fail "the window does not show the help picture again"
e2e_key F1
sleep 1
g1=$(e2e_shot going-1)
e2e_hold Right 1
g2=$(e2e_shot going-2)
[ "$(e2e_diff "$g1" "$g2" "$trees")" -gt 1000 ] || e2e_fail "F1 after the switches did not go on playing"

e2e_key Escape
e2e_wait_exit 20
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "the game ended with status $E2E_GAME_STATUS"
e2e_log "PASS"
