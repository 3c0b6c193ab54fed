#!/usr/bin/env bash
# folder_names.sh -- the game unzipped into folders with accented and Japanese letters, under
# the code pages of a Western (1252) and a Japanese (932) Windows, and into a folder past 260
# characters: started from its folder, from another folder, and with --data, it finds and enters
# its data every time (the missing palette it then reports is the first file it reads there).
# Then a whole start from such a long folder, from another folder: the first scene, and F4
# saves beside the game.
source "$(dirname "$0")/../../scripts/e2e-windows-lib.sh"
ZIP=$1

# The display first: the first wine program of the prefix binds its desktop to it.
e2e_start_x
e2e_unzip "$ZIP"
unzipped=$E2E_DATA
# The two systems' locales, built privately: wine takes its code page from the locale's name and
# hands the command line over in the locale's character set, which must be UTF-8.
export LOCPATH=$E2E_WORK/locales
mkdir -p "$LOCPATH"
for locale in en_US ja_JP; do localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8"; done
long=$E2E_WORK/long
while [ ${#long} -lt 300 ]; do long="$long/Jäger-狩人-folder"; done

# probe LOCALE FOLDER START: a copy of the game in FOLDER without its palette, started as START
# says (here: from its folder; elsewhere: from another folder; data: with --data).
probe() {
  local locale=$1 folder=$2 start=$3 status=0
  mkdir -p "$(dirname "$folder")"
  cp -r "$unzipped" "$folder"
  rm "$folder/JUNGLEA.tzb"
  case $start in
    here) (cd "$folder" && LC_ALL=$locale SDL_VIDEODRIVER=dummy wine hunters-trail.exe) \
            >"$E2E_WORK/probe.out" 2>"$E2E_WORK/probe.err" || status=$? ;;
    elsewhere) (cd "$E2E_WORK" && LC_ALL=$locale SDL_VIDEODRIVER=dummy wine "$folder/hunters-trail.exe") \
                 >"$E2E_WORK/probe.out" 2>"$E2E_WORK/probe.err" || status=$? ;;
    data) (cd "$E2E_WORK" && LC_ALL=$locale SDL_VIDEODRIVER=dummy wine "$unzipped/hunters-trail.exe" --data "Z:$folder") \
            >"$E2E_WORK/probe.out" 2>"$E2E_WORK/probe.err" || status=$? ;;
  esac
  grep -q "Could not load palette from file JUNGLEA.tzb" "$E2E_WORK/probe.err" ||
    e2e_fail "$locale, $start, $folder: $(grep -v wine32 "$E2E_WORK/probe.err" | head -n 5)"
  [ "$status" -eq 1 ] || e2e_fail "$locale, $start, $folder: status $status"
  rm -rf "$folder"
}

while IFS='|' read -r locale folder start; do
  probe "$locale" "$E2E_WORK/$folder" "$start"
done <<'TABLE'
en_US.UTF-8|users/Renée/Downloads/hunters-trail|here
en_US.UTF-8|Spiele/Jäger/hunters-trail|elsewhere
en_US.UTF-8|ゲーム/狩人の道/hunters-trail|data
ja_JP.UTF-8|ゲーム/狩人の道/hunters-trail|here
ja_JP.UTF-8|users/Renée/Downloads/hunters-trail|elsewhere
ja_JP.UTF-8|Spiele/Jäger/hunters-trail|data
TABLE
# wine itself cannot start in a folder this long, so "here" starts the game in C:\windows.
for start in here elsewhere data; do probe en_US.UTF-8 "$long/hunters-trail" "$start"; done
e2e_log "ok: found and entered in every folder"

game=$long/hunters-trail
mkdir -p "$long"
mv "$unzipped" "$game"
(cd "$E2E_WORK" && exec wine "$game/hunters-trail.exe" >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err") &
E2E_GAME_PID=$!
e2e_wait_window
e2e_wait_game game >/dev/null
e2e_key F4
for _ in $(seq 20); do [ -f "$game/save.dat" ] && break; sleep 0.25; done
[ "$(cat "$game/save.dat" 2>/dev/null)" = "1011000" ] || e2e_fail "F4 wrote no save.dat beside the game in its ${#game}-character folder"
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_GAME_STATUS" -eq 0 ] || e2e_fail "Esc ended with status $E2E_GAME_STATUS"
e2e_log "ok: played and saved in a ${#game}-character folder"
