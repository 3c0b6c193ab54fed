#!/usr/bin/env bash
# windows_zip.sh -- what the Windows zip holds: one folder with the game, every DLL it imports
# that Windows does not have, the whole data set, the fonts, README.txt and a licence text for
# everything bundled. Usage: windows_zip.sh ZIP DATA_DIR OBJDUMP
set -euo pipefail
ZIP=$1 DATA=$2 OBJDUMP=$3
work=$(mktemp -d /tmp/ht-zip.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

unzip -q "$ZIP" -d "$work"
mapfile -t tops < <(find "$work" -mindepth 1 -maxdepth 1)
[ ${#tops[@]} -eq 1 ] && [ -d "${tops[0]}" ] || fail "the zip does not hold exactly one folder"
dir=${tops[0]}
[ "$(basename "$dir")" = "$(basename "$ZIP" .zip)" ] || fail "the folder is not named after the zip"

for f in hunters-trail.exe README.txt fonts/ComicNeue-Regular.otf fonts/ComicNeue-Bold.otf \
         licenses/hunters-trail-LICENSE.txt licenses/ComicNeue-OFL.txt licenses/freetype-FTL.TXT \
         licenses/mingw-w64-runtime.txt; do
  [ -s "$dir/$f" ] || fail "no $f"
done

# Every data file, byte for byte.
count=0
for f in "$DATA"/*; do
  cmp -s "$f" "$dir/$(basename "$f")" || fail "$(basename "$f") missing or different"
  count=$((count + 1))
done

# The exe and each bundled DLL import only bundled DLLs and Windows' own.
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|imm32|version|winmm|setupapi|msvcrt)\.dll$'
for pe in "$dir"/hunters-trail.exe "$dir"/*.dll; do
  while read -r dll; do
    lower=${dll,,}
    [[ $lower =~ $system_dlls ]] && continue
    [ -f "$dir/$dll" ] || fail "$(basename "$pe") needs $dll, which the zip lacks"
  done < <("$OBJDUMP" -p "$pe" | sed -n 's/^\s*DLL Name: //p')
done
# Each bundled DLL comes with its licence.
for dll in "$dir"/*.dll; do
  name=$(basename "$dll" .dll)
  name=${name,,}; name=${name/_/-}
  [ -s "$dir/licenses/$name-LICENSE.txt" ] || fail "no licence for $(basename "$dll")"
done
subsystem=$("$OBJDUMP" -p "$dir/hunters-trail.exe" | sed -n 's/^Subsystem\s*//p')
[[ $subsystem == *"Windows GUI"* ]] || fail "the game is not a desktop program: $subsystem"
echo "ok: $(basename "$ZIP"): the game, $(ls "$dir"/*.dll | wc -l) DLLs, $count data files, fonts, README.txt, licences"
