# e2e-lib.sh -- sourced by tests/e2e/*.sh: a private Xvfb, the real game in a fresh data copy,
# keys through xdotool and screenshots through ImageMagick.
set -euo pipefail

E2E_WORK=$(mktemp -d /tmp/ht-e2e.XXXXXX)
# The game keeps its settings (and finds the pictures folder) under the config home: each test has
# its own, so that no test starts from what another one (or the player) set.
export XDG_CONFIG_HOME="$E2E_WORK/config"
E2E_XVFB_PID=
E2E_WM_PID=
E2E_GAME_PID=
E2E_GAME_STATUS=

e2e_log() { echo "[e2e $(date +%T)] $*" >&2; }
e2e_fail() { e2e_log "FAIL: $*"; exit 1; }

e2e_cleanup() {
  [ -n "$E2E_GAME_PID" ] && kill -9 "$E2E_GAME_PID" 2>/dev/null || true
  [ -n "$E2E_WM_PID" ] && kill "$E2E_WM_PID" 2>/dev/null || true
  [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
  if [ -n "${E2E_KEEP:-}" ]; then e2e_log "kept $E2E_WORK"; else rm -rf "$E2E_WORK"; fi
}
trap e2e_cleanup EXIT

# A screen (640 x 480 x 24 unless given, e.g. 1920x1080x24) on a display number Xvfb picks itself,
# so tests can run side by side. Servers that start at the same moment can take each other's
# socket while they look for a free number, so the tests start theirs one at a time, and a server
# that does not answer is replaced. -noreset: by default the server resets when its last client
# leaves (the readiness probe), and a window manager connecting during that reset is refused.
e2e_start_x() {
  local fdfile="$E2E_WORK/display"
  for _ in 1 2 3; do
    exec 4>"${TMPDIR:-/tmp}/ht-e2e-xvfb.lock"
    flock 4
    : >"$fdfile"
    Xvfb -displayfd 3 -screen 0 "${1:-640x480x24}" -nolisten tcp -noreset 3>"$fdfile" 4>&- 2>"$E2E_WORK/xvfb.log" &
    E2E_XVFB_PID=$!
    for _ in $(seq 100); do
      [ -s "$fdfile" ] && break
      sleep 0.1
    done
    if [ -s "$fdfile" ]; then
      export DISPLAY=":$(head -n1 "$fdfile")"
      # The server answers before anything is started on it (up to 10 s on a loaded machine).
      for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
      done
    fi
    flock -u 4
    exec 4>&-
    if [ -s "$fdfile" ] && xdpyinfo >/dev/null 2>&1; then
      unset SDL_VIDEODRIVER
      e2e_log "Xvfb on $DISPLAY"
      return 0
    fi
    e2e_log "Xvfb did not start or does not answer; another"
    cat "$E2E_WORK/xvfb.log" >&2 || true
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  done
  e2e_fail "Xvfb did not start"
}

# A window manager (openbox), for the tests that need windows framed, resized and made full screen.
e2e_start_wm() {
  openbox --sm-disable >"$E2E_WORK/wm.log" 2>&1 &
  E2E_WM_PID=$!
  # Up to 30 s: a loaded machine (every e2e test starting at once) can take that long.
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$E2E_WM_PID" 2>/dev/null || break
    sleep 0.1
  done
  cat "$E2E_WORK/wm.log" >&2 || true
  e2e_fail "the window manager did not start"
}

# e2e_copy_data DATA: a fresh copy of the data folder to run the game in.
e2e_copy_data() {
  E2E_DATA="$E2E_WORK/data"
  mkdir -p "$E2E_DATA"
  cp -r "$1"/. "$E2E_DATA"/
}

# The calendar the game sees runs at this rate (HT_TEST_CLOCK_LIB, preloaded into the game only):
# 1 is the real one; e2e_calendar_rate changes it, also while the game runs, so that a test sits
# through only the intro and farewell seconds it examines. The tests of those waits keep rate 1.
# Tests speed it up once the window shows, so that a slow start on a loaded machine still has
# the intro's real seconds to be seen in.
E2E_CLOCK_FILE="$E2E_WORK/calendar-rate"
E2E_FAST_CALENDAR=60
echo 1 >"$E2E_CLOCK_FILE"
e2e_calendar_rate() { echo "$1" >"$E2E_CLOCK_FILE"; }

# e2e_exec_game BIN [OPTION...]: execs the game with the test calendar.
e2e_exec_game() {
  if [ -n "${HT_TEST_CLOCK_LIB:-}" ]; then
    exec env LD_PRELOAD="$HT_TEST_CLOCK_LIB" HT_TEST_CLOCK_FILE="$E2E_CLOCK_FILE" "$@"
  fi
  exec "$@"
}

# e2e_start_game BIN [OPTION...]: starts the game in the data copy; its output goes to
# game.out/game.err.
e2e_start_game() {
  (cd "$E2E_DATA" && e2e_exec_game "$1" "${@:2}" >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err") &
  E2E_GAME_PID=$!
  e2e_log "game pid $E2E_GAME_PID"
}

e2e_window() {
  xdotool search --class HuntersTrail 2>/dev/null | head -n1
}

# The window of the game's error box (caption "Error") on the display, or nothing.
e2e_error_box() { xwininfo -root -tree 2>/dev/null | awk '$2 == "\"Error\":" { print $1; exit }' || true; }

# e2e_wait_error_box POLLS: waits up to POLLS tenths of a second (less if the game ends) for the
# error box; E2E_BOX is its window. Fails when none appeared.
e2e_wait_error_box() {
  E2E_BOX=
  for _ in $(seq "$1"); do
    E2E_BOX=$(e2e_error_box)
    [ -n "$E2E_BOX" ] && return 0
    kill -0 "$E2E_GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  e2e_fail "no error box appeared"
}

e2e_wait_window() {
  # A deadline in seconds rather than a count of polls: each poll is itself slow on a loaded
  # machine, and a start there may take several times its usual second.
  local deadline=$((SECONDS + ${E2E_WINDOW_SECONDS:-60}))
  while [ "$SECONDS" -lt "$deadline" ]; do
    [ -n "$(e2e_window)" ] && return 0
    if ! kill -0 "$E2E_GAME_PID" 2>/dev/null; then
      tail -n 20 "$E2E_WORK/game.err" >&2 || true
      e2e_fail "the game ended before its window showed"
    fi
    sleep 0.1
  done
  e2e_log "the game's standard error so far:"
  tail -n 20 "$E2E_WORK/game.err" >&2 || true
  e2e_log "the windows on $DISPLAY:"
  xwininfo -root -tree 2>&1 | head -n 20 >&2 || true
  e2e_fail "no window of class HuntersTrail"
}

# e2e_wait_exit SECONDS: waits for the game to end; sets E2E_GAME_STATUS.
e2e_wait_exit() {
  local limit=$(( $1 * 10 ))
  for _ in $(seq "$limit"); do
    if ! kill -0 "$E2E_GAME_PID" 2>/dev/null; then
      set +e
      wait "$E2E_GAME_PID"
      E2E_GAME_STATUS=$?
      set -e
      E2E_GAME_PID=
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "the game did not end within $1 s"
}

# The game window's inside, as WIDTHxHEIGHT+X+Y on the screen.
e2e_geometry() {
  xwininfo -id "$(e2e_window)" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h "+" x "+" y}'
}

# e2e_wait_geometry PATTERN: waits (up to 5 s) until the window's geometry matches; prints it.
e2e_wait_geometry() {
  local g
  for _ in $(seq 50); do
    g=$(e2e_geometry)
    [[ $g == $1 ]] && { echo "$g"; return 0; }
    sleep 0.1
  done
  e2e_fail "the window is $g, not $1"
}

e2e_shot() {
  import -window root "$E2E_WORK/$1.png"
  echo "$E2E_WORK/$1.png"
}

e2e_key() { xdotool key --clearmodifiers "$@"; }

# e2e_hold KEY SECONDS
e2e_hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}

# Fraction of pure-red pixels in a region WxH+X+Y of a screenshot.
# (Red above 0.85 and green and blue below 0.15, each a channel threshold, the three joined by
# their minimum: a quarter of the time of a per-pixel -fx expression.)
e2e_red_fraction() {
  convert "$1" -crop "$2" +repage -channel G,B -negate -channel R,G,B -threshold 85% +channel \
    -separate -evaluate-sequence min -format '%[fx:mean]' info:
}

# Number of differing pixels between two screenshots, optionally within a region.
e2e_diff() {
  local region=${3:-640x480+0+0}
  convert "$1" -crop "$region" +repage "$E2E_WORK/diff-a.png"
  convert "$2" -crop "$region" +repage "$E2E_WORK/diff-b.png"
  compare -metric AE "$E2E_WORK/diff-a.png" "$E2E_WORK/diff-b.png" null: 2>&1 || true
}

# e2e_wait_game NAME [REGION]: waits (up to 60 s) until the game picture shows: red HUD lines at
# the top left (REGION of the screen, 220x55+5+5 for a picture at 1x). Prints the screenshot
# that showed it.
e2e_wait_game() {
  local shot
  for _ in $(seq 120); do
    shot=$(e2e_shot waitgame)
    if e2e_float_gt "$(e2e_red_fraction "$shot" "${2:-220x55+5+5}")" 0.02; then
      cp "$shot" "$E2E_WORK/$1.png"
      echo "$E2E_WORK/$1.png"
      return 0
    fi
    sleep 0.5
  done
  e2e_fail "the game picture never showed"
}

# Mean brightness 0..1 of a screenshot.
e2e_brightness() { convert "$1" -colorspace Gray -format '%[fx:mean]' info:; }

# e2e_float_gt A B: true when A > B.
e2e_float_gt() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
