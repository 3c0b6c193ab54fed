#!/usr/bin/env bash
# layers.sh -- fails when a source folder includes one above it, or game code includes SDL.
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
[ "$bad" -eq 0 ] && echo "layers: every include runs downwards"
exit "$bad"
