#!/usr/bin/env bash
# package.sh -- the Debian package CPack builds: its control fields, the libraries it depends on,
# its file list, lintian's errors and warnings, and its unpacked tree finding its own data.
set -euo pipefail
BUILD=$1
work=$(mktemp -d /tmp/ht-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
id=$(sed -n 's/^HT_APP_ID:STRING=//p' "$BUILD/CMakeCache.txt")
(cd "$BUILD" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb="$work/out/hunters-trail_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = hunters-trail ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/ *(.*//; s/^ *//')
# The libraries the program links, found by dpkg-shlibdeps, and the font it asks for by name.
for dep in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 \
           libstdc++6 libc6 fonts-comic-neue; do
  grep -qxF "$dep" <<<"$names" || fail "Depends lacks $dep: $depends"
done
info=$(dpkg-deb --info "$deb")
grep -q ' md5sums' <<<"$info" || fail "no md5sums"

dpkg-deb --contents "$deb" | awk '{ print $1, $2, $6 }' >"$work/contents"
for f in ./usr/bin/hunters-trail ./usr/share/hunters-trail/JUNGLE00.MAP \
         ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/$id.png ./usr/share/icons/hicolor/128x128/apps/$id.png \
         ./usr/share/icons/hicolor/256x256/apps/$id.png ./usr/share/man/man6/hunters-trail.6.gz \
         ./usr/share/doc/hunters-trail/copyright ./usr/share/doc/hunters-trail/changelog.gz; do
  grep -q " $f\$" "$work/contents" || fail "the package lacks $f"
done
grep -q '^-rwxr-xr-x root/root ./usr/bin/hunters-trail$' "$work/contents" || fail "program mode or owner"
! grep -q 'save\.dat' "$work/contents" || fail "a saved game is in the package"
[ -z "$(grep -v ' \./usr/' "$work/contents" || true)" ] || fail "files outside /usr"
[ "$(grep -c '^-.* ./usr/share/hunters-trail/' "$work/contents")" -eq "$(ls "$BUILD/data" | grep -vc '^save\.dat')" ] ||
  fail "the package's data set is not the build's"

grep -q ' \./usr/share/lintian/overrides/hunters-trail$' "$work/contents" || fail "no lintian override"
# A description line that begins with two spaces would be shown verbatim, unwrapped.
! field Description | grep -q '^  ' || fail "a description line starts with two spaces: $(field Description)"

if command -v lintian >/dev/null; then
  # Errors and warnings fail, and so does any hardening tag (the build takes dpkg-buildflags');
  # other information tags (size, licence files) are left to their own work.
  lintian -I --tag-display-limit 0 "$deb" 2>/dev/null | tee "$work/lintian" >&2 || true
  ! grep -Eq '^(E|W):' "$work/lintian" || fail "lintian: $(grep -E '^(E|W):' "$work/lintian")"
  ! grep -q 'hardening' "$work/lintian" || fail "lintian: $(grep hardening "$work/lintian")"
fi

# Unpacked anywhere, the program finds the package's data set from an unrelated folder, and
# a --data folder without data ends it with the message and status 1.
dpkg-deb -x "$deb" "$work/root"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
set +e
SDL_VIDEODRIVER=no-such-driver HOME="$work" timeout 20 "$work/root/usr/bin/hunters-trail" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 1 ] && grep -q "could not set video mode" "$work/err" || fail "unpacked: status $status, $(cat "$work/err")"
set +e
SDL_VIDEODRIVER=dummy "$work/root/usr/bin/hunters-trail" --data "$work/elsewhere" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 1 ] && grep -q "holds no game data" "$work/err" || fail "empty --data: status $status, $(cat "$work/err")"
echo "ok: $(du -h "$deb" | cut -f1), Depends: $depends"
