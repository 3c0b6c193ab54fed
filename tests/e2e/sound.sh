#!/usr/bin/env bash
# sound.sh -- with SDL's disk audio driver the captured output is not silent once the music runs.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
BIN=$1 DATA=$2

e2e_start_x
e2e_copy_data "$DATA"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_WORK/audio.raw"
# The title music plays through the intro, the jungle music after it; a close asked for during
# the intro is handled once the intro is over, so ask after it. The intro runs at a tenth of its
# 30 s, so the title music still plays for a second.
e2e_start_game "$BIN"
e2e_wait_window
e2e_calendar_rate 10
e2e_wait_game game >/dev/null
sleep 1
kill -TERM "$E2E_GAME_PID"
e2e_wait_exit 5
[ -s "$E2E_WORK/audio.raw" ] || e2e_fail "no audio was captured"
# 16-bit samples: the title music must reach well above the noise floor.
peak=$(od -An -v -td2 -w2 "$E2E_WORK/audio.raw" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }')
e2e_log "peak sample $peak"
[ "$peak" -gt 1000 ] || e2e_fail "the captured sound is silent (peak $peak)"
e2e_log "ok"
