#!/usr/bin/env bash
# layers.sh -- fails when a source folder includes one above it, game code includes SDL, or
# <windows.h> shows up beside the window shim.
# Usage: layers.sh SOURCE_DIR
set -euo pipefail
src="$1/src"
order=(platform engine game hunter animals scenes app)  # each may include only those before it
rank() { local i; for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }; done; echo -1; }

bad=0
while IFS= read -r line; do
  file=${line%%:*}
  from=${file#"$src/"}; from=${from%%/*}
  to=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"${line#*:}")
  rf=$(rank "$from"); rt=$(rank "$to")
  if [ "$rf" -lt 0 ] || [ "$rt" -lt 0 ]; then
    echo "unknown layer in: $line" >&2; bad=1
  elif [ "$rt" -gt "$rf" ]; then
    echo "wrong-way include ($from -> $to): $line" >&2; bad=1
  fi
done < <(grep -rnE '^#include "[a-z_]+/' "$src" --include='*.cpp' --include='*.h')

if grep -rlE '^#include [<"]SDL' "$src" --include='*.cpp' --include='*.h' | grep -v "^$src/platform/"; then
  echo "SDL included outside src/platform (files above)" >&2; bad=1
fi
# <windows.h> defines HWND, MSG and macros such as PostMessage and RegisterClass, which would
# collide with the window shim's names: it stays in platform .cpp files that never see the shim.
windows_files=$(grep -rlE '^#include <(windows|shlobj|SDL_syswm)\.h>' "$src" --include='*.cpp' --include='*.h' || true)
for f in $windows_files; do
    if [[ "$f" != "$src"/platform/*.cpp ]]; then
        echo "<windows.h> outside the platform's .cpp files: $f" >&2; bad=1
    elif grep -qE '^#include "(platform/win\.h|platform/window_sdl\.h|platform/screen\.h|app/)' "$f"; then
        echo "<windows.h> beside the window shim: $f" >&2; bad=1
    fi
done
[ "$bad" -eq 0 ] && echo "layers: every include runs downwards"
exit "$bad"
