#!/usr/bin/env bash
# read_only_folder.sh -- the game in a folder that cannot be written (as under Program Files):
# F4 saves into %APPDATA%\Hunter's Trail\ instead of beside the data, and F3 reads it back.
source "$(dirname "$0")/../../scripts/e2e-windows-lib.sh"
ZIP=$1
readonly SKIP=77

e2e_unzip "$ZIP"
# A read-only bind mount binds root too, which file permissions would not.
if ! mount --bind "$E2E_DATA" "$E2E_DATA" 2>/dev/null; then
  e2e_log "skipped: no bind mounts here"
  exit "$SKIP"
fi
# wine's server keeps the game's folder open for a few seconds after the game ends.
e2e_unmount() {
  [ -n "$E2E_GAME_PID" ] && kill -9 "$E2E_GAME_PID" 2>/dev/null || true
  wineserver -w
  umount "$E2E_DATA" 2>/dev/null || true
  e2e_cleanup
}
trap e2e_unmount EXIT
mount -o remount,ro,bind "$E2E_DATA" || { e2e_log "skipped: no read-only remount here"; exit "$SKIP"; }
touch "$E2E_DATA/probe" 2>/dev/null && e2e_fail "the folder is still writable"

# Asked of wine on the test's own display: the first program of the prefix binds its desktop.
e2e_start_x
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")
save_dir="$appdata/Hunter's Trail"
rm -rf "$save_dir"
mkdir -p "$save_dir"
printf '1025000' >"$save_dir/save.dat"  # level 2, 5000 points

e2e_start_game
e2e_wait_window
e2e_wait_game game >/dev/null
e2e_key F3
sleep 1
rm "$save_dir/save.dat"
e2e_key F4
for _ in $(seq 20); do [ -f "$save_dir/save.dat" ] && break; sleep 0.25; done
# What F3 read from the user's folder is what F4 wrote back there.
[ "$(cat "$save_dir/save.dat" 2>/dev/null)" = "1025000" ] || e2e_fail "no save.dat holding 1025000 in $save_dir"
[ ! -e "$E2E_DATA/save.dat" ] || e2e_fail "a save.dat beside the read-only data"

e2e_key Escape
e2e_wait_exit 20
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "Esc ended with status $E2E_GAME_STATUS"
rm -rf "$save_dir"
e2e_log "ok: saved in $save_dir"
