#!/usr/bin/env bash
# windows_resources.sh -- what the Windows exe carries and calls: its icon in every size Windows
# shows, the version information Explorer lists, the manifest's settings; every binary in the zip
# stripped; and no narrow (code page) file or environment call in the game's own code, whose
# names are UTF-8 and go to the system wide.
# Usage: windows_resources.sh ZIP VERSION OBJDUMP NM OBJECT...
set -euo pipefail
ZIP=$1 VERSION=$2 OBJDUMP=$3 NM=$4
shift 4
work=$(mktemp -d /tmp/ht-res.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

unzip -q "$ZIP" -d "$work"
dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1)
exe=$dir/hunters-trail.exe

# The icon: one group, 32-bit images of each size.
wrestool -x --type=14 "$exe" >"$work/icon.ico" || fail "no icon group in the exe"
sizes=$(icotool -l "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 --bit-depth=32 .*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 256 " ] || fail "icon sizes '$sizes', not 16 24 32 48 256 at 32 bits"
# Drawn, not blank: the 48 px image has an opaque middle and transparent corners.
icotool -x --width=48 -o "$work/48.png" "$work/icon.ico"
centre=$(convert "$work/48.png" -format '%[fx:p{24,24}.a]' info:)
corner=$(convert "$work/48.png" -format '%[fx:p{0,0}.a]' info:)
[ "$centre" = 1 ] && [ "$corner" = 0 ] || fail "the 48 px icon is not an opaque disc (centre $centre, corner $corner)"

# Version information: each string field's value follows its name in the UTF-16 block.
wrestool -x --raw --type=16 "$exe" | iconv -f UTF-16LE -t UTF-8//IGNORE 2>/dev/null |
  tr -c '[:print:]' '\n' | grep -v '^.\?$' >"$work/version.txt" || true
field() { awk -v name="$1" 'found { print; exit } $0 == name { found = 1 }' "$work/version.txt"; }
while IFS='|' read -r name pattern; do
  value=$(field "$name")
  [[ $value =~ $pattern ]] || fail "version field $name is '$value', expected /$pattern/"
done <<TABLE
ProductName|^Hunter's Trail$
FileDescription|^Hunter's Trail, .+
ProductVersion|^${VERSION//./\\.}$
FileVersion|^${VERSION//./\\.}$
OriginalFilename|^hunters-trail\.exe$
CompanyName|.+
LegalCopyright|^Copyright .+
Comments|zlib licence
TABLE

# The manifest: as invoker, per-monitor DPI aware (v2), long paths, the supported systems, and
# no code page of its own (the game's names are wide at the system).
wrestool -x --raw --type=24 "$exe" >"$work/manifest.xml" || fail "no manifest in the exe"
while IFS='|' read -r what pattern; do
  grep -qE "$pattern" "$work/manifest.xml" || fail "the manifest lacks $what"
done <<'TABLE'
asInvoker|requestedExecutionLevel level="asInvoker"
per-monitor v2 awareness|<dpiAwareness[^>]*>PerMonitorV2</dpiAwareness>
per-monitor awareness for older systems|<dpiAware[^>]*>true/pm</dpiAware>
long path awareness|<longPathAware[^>]*>true</longPathAware>
Windows 10 and 11|supportedOS Id="\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\}"
Windows 7|supportedOS Id="\{35138b9a-5d96-4fbd-8e2d-a2440225f93a\}"
TABLE
! grep -q '<activeCodePage' "$work/manifest.xml" || fail "the manifest sets a code page"

# Stripped: no symbol table and no debugging sections in the exe or any DLL.
for pe in "$exe" "$dir"/*.dll; do
  ! "$OBJDUMP" -h "$pe" | grep -q '\.debug' || fail "$(basename "$pe") keeps debugging sections"
  [ "$("$OBJDUMP" -t "$pe" | grep -c '^\[')" -eq 0 ] || fail "$(basename "$pe") keeps its symbols"
done

# The game's own objects call no narrow file, folder, environment or command-line function.
narrow='^(__imp_)?(_?fopen|_?open|_?mkdir|_?rmdir|_?chdir|_?getcwd|getenv|_?stat(64)?|_?access|remove|rename|_?unlink|_?findfirst(64)?|CreateFileA|CreateDirectoryA|RemoveDirectoryA|DeleteFileA|MoveFileA|MoveFileExA|GetFileAttributesA|FindFirstFileA|GetModuleFileNameA|GetCurrentDirectoryA|SetCurrentDirectoryA|GetEnvironmentVariableA|GetCommandLineA|SHGetFolderPathA|MessageBoxA|LoadLibraryA)$'
found=$("$NM" -u "$@" 2>/dev/null | awk '{print $NF}' | grep -E "$narrow" | sort -u | tr '\n' ' ' || true)
[ -z "$found" ] || fail "the game calls narrow functions: $found"
echo "ok: icon 16-256 px, version $VERSION, manifest, stripped binaries, wide calls only"
