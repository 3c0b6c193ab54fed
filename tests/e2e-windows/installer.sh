#!/usr/bin/env bash
# installer.sh -- the installer as a player runs it, silently: the game and its files in
# %LOCALAPPDATA%\Programs\Hunter's Trail without administrator rights, a Start-menu shortcut, an
# entry in the installed programs; the shortcut starts the game to its first scene, where F4
# saves; the uninstaller then leaves none of the installed files, and the save where it was.
source "$(dirname "$0")/../../scripts/e2e-windows-lib.sh"
ZIP=$1 SETUP=$2
export LC_ALL=C.UTF-8
readonly KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\HuntersTrail'

e2e_start_x
e2e_unzip "$ZIP"
unix_path() { winepath -u "$(wine cmd /c echo "$1" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
local_appdata=$(unix_path '%LOCALAPPDATA%')
start_menu="$(unix_path '%APPDATA%')/Microsoft/Windows/Start Menu/Programs"
dir="$local_appdata/Programs/Hunter's Trail"
shortcut="$start_menu/Hunter's Trail.lnk"
rm -rf "$dir" "$shortcut"
wine reg delete "$KEY" /f >/dev/null 2>&1 || true

status=0
wine "$SETUP" /S >/dev/null 2>&1 || status=$?
[ "$status" -eq 0 ] || e2e_fail "the silent install ended with $status"
installed=()
while IFS= read -r -d '' file; do
  name=${file#"$E2E_DATA"/}
  installed+=("$name")
  cmp -s "$file" "$dir/$name" || e2e_fail "$name is missing or differs in $dir"
done < <(find "$E2E_DATA" -type f -print0)
[ -f "$dir/uninstall.exe" ] || e2e_fail "no uninstaller in $dir"
[ -f "$shortcut" ] || e2e_fail "no Start-menu shortcut at $shortcut"
# The shortcut: its target (the link's local path), then its working folder and icon (its
# UTF-16 strings, each after a length).
target=$(strings "$shortcut" | grep -o '[A-Z]:\\.*\.exe$' | tail -n1)
mapfile -t link_strings < <(strings -el "$shortcut" | grep -o '[A-Z]:\\.*')
in_unix() { winepath -u "$1" 2>/dev/null; }
[ "$(in_unix "$target")" = "$dir/hunters-trail.exe" ] || e2e_fail "the shortcut starts '$target'"
[ "$(in_unix "${link_strings[0]:-}")" = "$dir" ] || e2e_fail "the shortcut starts in '${link_strings[0]:-}'"
[ "$(in_unix "${link_strings[1]:-}")" = "$dir/hunters-trail.exe" ] || e2e_fail "the shortcut's icon is '${link_strings[1]:-}'"

# The installed programs' entry.
wine reg query "$KEY" 2>/dev/null | tr -d '\r' >"$E2E_WORK/entry.txt" || e2e_fail "no entry under $KEY"
value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" "$E2E_WORK/entry.txt"; }
while IFS='|' read -r name pattern; do
  [[ $(value "$name") =~ $pattern ]] || e2e_fail "$name is '$(value "$name")', expected /$pattern/"
done <<'TABLE'
DisplayName|^Hunter's Trail$
DisplayVersion|^[0-9]+\.[0-9]+\.[0-9]+$
Publisher|.+
DisplayIcon|\\Programs\\Hunter's Trail\\hunters-trail\.exe,0$
UninstallString|\\Programs\\Hunter's Trail\\uninstall\.exe"?$
QuietUninstallString|uninstall\.exe"? /S$
EstimatedSize|^0x[0-9a-f]+$
TABLE
size_kb=$(( $(value EstimatedSize) ))
zip_kb=$(find "$E2E_DATA" -type f -printf '%s\n' | awk '{ s += $1 } END { print int(s / 1024) }')
[ "$size_kb" -ge "$zip_kb" ] && [ "$size_kb" -le $((zip_kb + 64)) ] || e2e_fail "EstimatedSize $size_kb KB for $zip_kb KB of files"

# The shortcut's target in its working folder, as a click on it starts the game.
(cd "$(winepath -u "${link_strings[0]}" 2>/dev/null)" &&
  exec wine "$target" >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err") &
E2E_GAME_PID=$!
e2e_wait_window
e2e_wait_game game >/dev/null
e2e_key F4
for _ in $(seq 20); do [ -f "$dir/save.dat" ] && break; sleep 0.25; done
[ "$(cat "$dir/save.dat" 2>/dev/null)" = "1011000" ] || e2e_fail "F4 wrote no save.dat in $dir"
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "Esc ended with status $E2E_GAME_STATUS"

# The uninstaller runs from a copy of itself; the prefix's programs all end when it is done.
wine "$dir/uninstall.exe" /S >/dev/null 2>&1 || e2e_fail "the silent uninstall failed"
wineserver -w
for name in "${installed[@]}" uninstall.exe; do
  [ ! -e "$dir/$name" ] || e2e_fail "the uninstaller left $name"
done
left=$(cd "$dir" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./save.dat " ] || e2e_fail "after uninstalling, $dir holds: $left"
[ "$(cat "$dir/save.dat")" = "1011000" ] || e2e_fail "the save changed"
[ ! -e "$shortcut" ] || e2e_fail "the shortcut is still there"
! wine reg query "$KEY" >/dev/null 2>&1 || e2e_fail "the installed programs' entry is still there"
rm -rf "$dir"
e2e_log "ok: installed ${#installed[@]} files, played, saved, uninstalled"
