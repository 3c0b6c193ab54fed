#!/usr/bin/env bash
# tree.sh -- cmake --install into a scratch DESTDIR: every file in its place, the desktop entry,
# AppStream entry and manual page pass their checkers, the icons have their sizes, and the moved
# tree answers its command line.
set -euo pipefail
BUILD=$1
work=$(mktemp -d /tmp/ht-tree.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/dest" cmake --install "$BUILD" --prefix /opt/ht >"$work/install.log"
root="$work/dest/opt/ht"
id=$(sed -n 's/^HT_APP_ID:STRING=//p' "$BUILD/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
[ -n "$id" ] && [ -n "$version" ] || fail "no app id or version in the cache"

for f in bin/hunters-trail share/hunters-trail/JUNGLE00.MAP share/hunters-trail/JUNGLEA.tzb \
         share/hunters-trail/hunters-trail.png share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/man/man6/hunters-trail.6.gz \
         share/doc/hunters-trail/README.md share/doc/hunters-trail/LICENSE \
         share/doc/hunters-trail/LICENSE.stb_image share/doc/hunters-trail/copyright; do
  [ -f "$root/$f" ] || fail "missing $f"
done
[ -x "$root/bin/hunters-trail" ] || fail "the program is not executable"
# The same data set the build wrote, file for file, and nothing a player left in the build.
(cd "$BUILD/data" && ls | grep -v '^save\.dat' | sort) >"$work/want"
(cd "$root/share/hunters-trail" && ls | sort) >"$work/got"
diff "$work/want" "$work/got" || fail "the installed data set differs from the build's"
for f in "$BUILD"/data/*; do
  case $(basename "$f") in save.dat*) continue ;; esac
  cmp -s "$f" "$root/share/hunters-trail/$(basename "$f")" || fail "$(basename "$f") differs"
done

# The README's pictures are installed where its links point.
doc="$root/share/doc/hunters-trail"
links=$(grep -o '](docs/screenshots/[^)]*)' "$doc/README.md" | sed 's/^](//; s/)$//')
[ -n "$links" ] || fail "the README shows no screenshots"
for link in $links; do [ -f "$doc/$link" ] || fail "the README's $link is not installed"; done

desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
# /opt/ht/bin is not searched, so the entry starts the program by its full path.
exec_line=$(sed -n 's/^Exec=//p' "$root/share/applications/$id.desktop")
[ "$exec_line" = '"/opt/ht/bin/hunters-trail"' ] || fail "Exec=$exec_line for a prefix off PATH"
[ ! -e "$root/share/lintian" ] || fail "lintian's override is installed outside the package"
# A prefix whose bin is searched keeps the plain name; an awkward one is quoted as desktop entries
# quote (" ` $ and \ escaped inside the quotes, then every backslash doubled, % doubled).
PATH="/opt/on-path/bin:$PATH" DESTDIR="$work/dest2" cmake --install "$BUILD" --prefix /opt/on-path >/dev/null
grep -qx 'Exec=hunters-trail' "$work/dest2/opt/on-path/share/applications/$id.desktop" || fail "Exec on PATH"
odd='/opt/Jäger "x" $y `z` 100%'
DESTDIR="$work/dest3" cmake --install "$BUILD" --prefix "$odd" >/dev/null
entry="$work/dest3$odd/share/applications/$id.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate of an awkward prefix"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = '"/opt/Jäger \\"x\\" \\$y \\`z\\` 100%%/bin/hunters-trail"' ] || fail "Exec=$exec_line"
rm -rf "$work/dest2" "$work/dest3"
grep -qx 'Categories=Game;ActionGame;' "$root/share/applications/$id.desktop" || fail "categories"
grep -qx "Icon=$id" "$root/share/applications/$id.desktop" || fail "icon name"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$root/share/metainfo/$id.metainfo.xml" || fail "release version"
grep -q '<content_rating type="oars-1.1">' "$root/share/metainfo/$id.metainfo.xml" || fail "content rating"
[ "$(grep -c '<screenshot' "$root/share/metainfo/$id.metainfo.xml")" -ge 3 ] || fail "screenshots"

for size in 48 128 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(identify -format '%wx%h %[channels]' "$icon")" = "${size}x${size} srgba" ] ||
    fail "icon $size: $(identify -format '%wx%h %[channels]' "$icon")"
  # Transparent corners, an opaque middle: a disc, not a square.
  [ "$(convert "$icon" -format '%[fx:p{0,0}.a]' info:)" = 0 ] || fail "icon $size has an opaque corner"
  [ "$(convert "$icon" -format '%[fx:p{w/2,h/2}.a]' info:)" = 1 ] || fail "icon $size has a see-through middle"
done

# The manual page: section 6, found by man in the tree, clean for groff, naming the save.
MANPATH="$root/share/man" man -w 6 hunters-trail >/dev/null || fail "man 6 hunters-trail not found"
zcat "$root/share/man/man6/hunters-trail.6.gz" | groff -man -Tutf8 -ww -z 2>"$work/groff.err"
[ ! -s "$work/groff.err" ] || fail "groff: $(cat "$work/groff.err")"
page=$(MANPATH="$root/share/man" MANWIDTH=100 man 6 hunters-trail 2>/dev/null | col -b)
for word in --data --version F3 F4 Esc .local/share/hunters-trail/save.dat XDG_DATA_HOME; do
  grep -qF -- "$word" <<<"$page" || fail "the manual page does not mention $word"
done

# The tree moved away from its prefix still runs: the command line needs no data.
cd "$work"
[ "$("$root/bin/hunters-trail" --version)" = "hunters-trail $version" ] || fail "--version"
help=$("$root/bin/hunters-trail" --help)
grep -q -- '--data DIR' <<<"$help" || fail "--help"
set +e
"$root/bin/hunters-trail" --no-such-option 2>"$work/err" >/dev/null
status=$?
set -e
[ "$status" -eq 2 ] && grep -qF "Try 'hunters-trail --help'" "$work/err" && [ "$(wc -l <"$work/err")" -eq 2 ] ||
  fail "unknown option: status $status, $(cat "$work/err")"
# And finds its data from an unrelated folder: start-up gets as far as the display.
set +e
SDL_VIDEODRIVER=no-such-driver HOME="$work" timeout 20 "$root/bin/hunters-trail" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 1 ] && grep -q "could not set video mode" "$work/err" || fail "moved tree: status $status, $(cat "$work/err")"
echo "ok: $(find "$root" -type f | wc -l) files"
