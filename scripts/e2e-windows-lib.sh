# e2e-windows-lib.sh -- sourced by tests/e2e-windows/*.sh: the Windows zip unpacked the way a
# player unpacks it, and the real hunters-trail.exe started from its folder under wine, on a
# private Xvfb. Everything else (keys, screenshots, checks) is e2e-lib.sh's.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"

: "${WINEPREFIX:?set WINEPREFIX to the wine prefix of the build}"
export WINEDEBUG=-all
# This machine has no sound card; a player's has.
export SDL_AUDIODRIVER=dummy

# A wine desktop left by earlier programs of the prefix would be on another display (or none).
wineserver -w

# The prefix is shared by every test: a settings file one test's game wrote (a window, a
# rebinding) must not change how the next one starts. Saved games stay.
find "$WINEPREFIX/drive_c/users" -path "*/AppData/Roaming/Hunter's Trail/settings.ini" -delete 2>/dev/null || true

# e2e_unzip ZIP: unpacks the zip into the work folder; E2E_DATA is the game's folder in it.
e2e_unzip() {
  unzip -q "$1" -d "$E2E_WORK/unzipped"
  E2E_DATA=$(find "$E2E_WORK/unzipped" -mindepth 1 -maxdepth 1 -type d | head -n1)
  [ -f "$E2E_DATA/hunters-trail.exe" ] || e2e_fail "no hunters-trail.exe at the top of the zip's folder"
}

# e2e_start_game: starts the exe in its folder, as a double-click does.
e2e_start_game() {
  (cd "$E2E_DATA" && exec wine hunters-trail.exe >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err") &
  E2E_GAME_PID=$!
  e2e_log "game pid $E2E_GAME_PID"
}

# wine names its X windows' class after the program; the game window carries the game's title.
e2e_window() {
  xdotool search --name "^Hunter's Trail\$" 2>/dev/null | head -n1
}

# e2e_window_region WINDOW: the window's place on the screen as WxH+X+Y.
e2e_window_region() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}

# Fraction of strongly red pixels (an error icon's) in a region WxH+X+Y of a screenshot.
e2e_reddish_fraction() {
  convert "$1" -crop "$2" +repage -fx '(r>0.6 && g<0.3 && b<0.3) ? 1 : 0' -format '%[fx:mean]' info:
}

# e2e_window_icon_green WINDOW: of the opaque pixels of the icon the window shows in its title
# and task bar (its first _NET_WM_ICON image), the fraction that are mostly green; 0 for none.
e2e_window_icon_green() {
  xprop -id "$1" -notype -f _NET_WM_ICON 32c _NET_WM_ICON 2>/dev/null | sed 's/^[^=]*= //' | tr ',' '\n' |
    awk 'NR == 1 { w = $1 } NR == 2 { h = $1 }
         NR > 2 && NR - 3 < w * h { p = $1; a = int(p / 16777216) % 256
           r = int(p / 65536) % 256; g = int(p / 256) % 256; b = p % 256
           if (a > 128) { opaque++; if (g > r + 16 && g > b + 16) green++ } }
         END { print opaque ? green / opaque : 0 }'
}
