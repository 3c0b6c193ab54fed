#!/usr/bin/env bash
# hostile_close.sh -- closes from outside where nothing used to hear them: SIGTERM and SIGINT
# while the error box is up close it (the box goes, the game ends with status 1, as the box's
# button gives), SIGTERM ends a timedemo at once, and a FIFO in the place of a data file or a
# demo is refused at once instead of holding the game.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2

e2e_start_x
e2e_copy_data "$DATA"
for signal in TERM INT; do
  e2e_start_game "$BIN" --data "$E2E_WORK/nowhere"
  box=
  for _ in $(seq 200); do
    box=$(e2e_error_box)
    [ -n "$box" ] && break
    kill -0 "$E2E_GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$box" ] || e2e_fail "no error box appeared"
  kill -"$signal" "$E2E_GAME_PID"
  e2e_wait_exit 3
  [ "$E2E_GAME_STATUS" -eq 1 ] || e2e_fail "SIG$signal in the error box ended with status $E2E_GAME_STATUS"
  sleep 0.5
  [ -z "$(e2e_error_box)" ] || e2e_fail "the error box outlived the game after SIG$signal"
done

# The whole game as a timedemo, headless, takes seconds: SIGTERM one second in ends it at once,
# before its last frame (status 1).
(cd "$E2E_DATA" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec "$BIN" \
  --timedemo "$(dirname "$0")/../demos/whole-game.demo" >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err") &
E2E_GAME_PID=$!
sleep 1
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the timedemo ended within a second"
kill -TERM "$E2E_GAME_PID"
e2e_wait_exit 2
[ "$E2E_GAME_STATUS" -eq 1 ] || e2e_fail "SIGTERM in a timedemo ended with status $E2E_GAME_STATUS"
grep -q "^timedemo: " "$E2E_WORK/game.out" || e2e_fail "no timedemo line: $(cat "$E2E_WORK/game.out")"

# A FIFO nobody writes to, as a demo and as a tile sheet.
mkfifo "$E2E_WORK/fifo.demo"
(cd "$E2E_DATA" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec "$BIN" --timedemo "$E2E_WORK/fifo.demo" \
  >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err") &
E2E_GAME_PID=$!
e2e_wait_exit 5
[ "$E2E_GAME_STATUS" -eq 2 ] || e2e_fail "a FIFO as the demo ended with status $E2E_GAME_STATUS"
grep -q "not a regular file" "$E2E_WORK/game.err" || e2e_fail "the reason is not told: $(cat "$E2E_WORK/game.err")"
rm "$E2E_DATA/JUNGLEB.tzb"
mkfifo "$E2E_DATA/JUNGLEB.tzb"
(cd "$E2E_DATA" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec "$BIN" --timedemo \
  "$(dirname "$0")/../demos/whole-game.demo" >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err") &
E2E_GAME_PID=$!
e2e_wait_exit 10
[ "$E2E_GAME_STATUS" -eq 1 ] || e2e_fail "a FIFO as a tile sheet ended with status $E2E_GAME_STATUS"
grep -q "could not load tiles from file JUNGLEB.tzb" "$E2E_WORK/game.err" ||
  e2e_fail "the message does not name the sheet: $(cat "$E2E_WORK/game.err")"
e2e_log "ok"
