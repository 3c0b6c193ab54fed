#!/usr/bin/env bash
# console_text.sh -- what the command line says reaches the player either way: started without
# a console (a shortcut, Explorer), a usage error and --version come up in a message box, with
# the error icon for the error, and end with their status once it is answered; with output
# going somewhere (a console, a file), they print there and no box comes up.
source "$(dirname "$0")/../../scripts/e2e-windows-lib.sh"
ZIP=$1

e2e_start_x
e2e_unzip "$ZIP"
exe=$E2E_DATA/hunters-trail.exe

# Printed: the version to standard output, the usage error to standard error.
status=0
wine "$exe" --version >"$E2E_WORK/version.out" 2>/dev/null || status=$?
[ "$status" -eq 0 ] && grep -qx 'hunters-trail [0-9.]*.\?' "$E2E_WORK/version.out" ||
  e2e_fail "--version printed '$(cat "$E2E_WORK/version.out")', status $status"
status=0
wine "$exe" --no-such-option >/dev/null 2>"$E2E_WORK/usage.err" || status=$?
[ "$status" -eq 2 ] && grep -q -- '--no-such-option' "$E2E_WORK/usage.err" ||
  e2e_fail "a bad option printed '$(grep -v wine32 "$E2E_WORK/usage.err" | head -n 3)', status $status"
[ -z "$(xdotool search --name "^Hunter's Trail\$" 2>/dev/null)" ] || e2e_fail "a box came up although the text was printed"

# Without a console: wine's start, as the desktop starts a program, with no standard streams.
while IFS='|' read -r option expected_status icon; do
  (exec wine start /wait /unix "$exe" "$option" >/dev/null 2>&1 </dev/null) &
  E2E_GAME_PID=$!
  box=
  for _ in $(seq 200); do
    box=$(xdotool search --name "^Hunter's Trail\$" 2>/dev/null | head -n1 || true)
    [ -n "$box" ] && break
    kill -0 "$E2E_GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$box" ] || e2e_fail "$option without a console showed no box"
  sleep 0.5
  shot=$(e2e_shot "box$expected_status")
  # The icon stands in the left quarter of the box, beside the text.
  eval "$(xdotool getwindowgeometry --shell "$box")"
  region="$((WIDTH / 4))x${HEIGHT}+${X}+${Y}"
  red=$(e2e_reddish_fraction "$shot" "$region")
  if [ "$icon" = error ]; then
    e2e_float_gt "$red" 0.005 || e2e_fail "$option: the box at $region shows no error icon"
  else
    e2e_float_gt 0.005 "$red" || e2e_fail "$option: the box at $region shows the error icon"
  fi
  xdotool key --window "$box" Return
  e2e_wait_exit 10
  [ "$E2E_GAME_STATUS" -eq "$expected_status" ] || e2e_fail "$option ended with $E2E_GAME_STATUS, not $expected_status"
done <<'TABLE'
--no-such-option|2|error
--version|0|information
TABLE
e2e_log "ok: printed with somewhere to print, boxes without"
