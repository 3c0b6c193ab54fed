#!/usr/bin/env bash
# read_only_folder.sh -- the game in a folder that cannot be written (as under Program Files),
# named in accented and Japanese letters, for a player whose profile folder has such letters
# too: F4 saves into that profile's %APPDATA%\Hunter's Trail\ instead of beside the data, and F3
# reads it back.
source "$(dirname "$0")/../../scripts/e2e-windows-lib.sh"
ZIP=$1
readonly SKIP=77
# wine hands names over in the locale's character set.
export LC_ALL=C.UTF-8

e2e_unzip "$ZIP"
game=$E2E_WORK/Programme/Jäger-狩人
mkdir -p "$(dirname "$game")"
mv "$E2E_DATA" "$game"
E2E_DATA=$game
# A read-only bind mount binds root too, which file permissions would not.
if ! mount --bind "$E2E_DATA" "$E2E_DATA" 2>/dev/null; then
  e2e_log "skipped: no bind mounts here"
  exit "$SKIP"
fi

# The profile's roaming folder, where Windows keeps it: the known folder and %APPDATA%.
profile='C:\users\Renée 狩人'
shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
set_appdata() {
  wine reg add "$shell_folders" /v AppData /t REG_EXPAND_SZ /d "$1" /f >/dev/null 2>&1
  wine reg add 'HKCU\Volatile Environment' /v APPDATA /t REG_SZ /d "$2" /f >/dev/null 2>&1
}
# wine's server keeps the game's folder open for a few seconds after the game ends.
e2e_unmount() {
  [ -n "$E2E_GAME_PID" ] && kill -9 "$E2E_GAME_PID" 2>/dev/null || true
  set_appdata '%USERPROFILE%\AppData\Roaming' 'C:\users\root\AppData\Roaming'
  wineserver -w
  umount "$E2E_DATA" 2>/dev/null || true
  rm -rf "$WINEPREFIX/drive_c/users/Renée 狩人"
  e2e_cleanup
}
trap e2e_unmount EXIT
mount -o remount,ro,bind "$E2E_DATA" || { e2e_log "skipped: no read-only remount here"; exit "$SKIP"; }
touch "$E2E_DATA/probe" 2>/dev/null && e2e_fail "the folder is still writable"

# Asked of wine on the test's own display: the first program of the prefix binds its desktop.
e2e_start_x
set_appdata "$profile\\AppData\\Roaming" "$profile\\AppData\\Roaming"
save_dir="$WINEPREFIX/drive_c/users/Renée 狩人/AppData/Roaming/Hunter's Trail"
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
# Nothing was made under a misspelt profile name.
misspelt=$(find "$WINEPREFIX/drive_c/users" -maxdepth 1 -name 'Ren*' ! -name 'Renée 狩人')
[ -z "$misspelt" ] || e2e_fail "folders under a misspelt name: $misspelt"

e2e_key Escape
e2e_wait_exit 20
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "Esc ended with status $E2E_GAME_STATUS"
e2e_log "ok: saved in $save_dir"
