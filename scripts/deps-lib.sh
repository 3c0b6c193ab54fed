# deps-lib.sh -- sourced by build-win-deps and build-web-deps: unpacks Debian source packages and
# builds each with CMake into a prefix, once per version and options (a stamp in prefix/stamps).
# The caller sets: deps (work folder), prefix, jobs, cmake_args (the toolchain and its options).

# fetch PKG: unpacks the current Debian source of PKG under deps/src; prints its folder.
fetch() {
  local pkg=$1 version dir
  version=$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -V | tail -n1)
  [ -n "$version" ] || { echo "$(basename "$0"): no source package $pkg (run scripts/setup-deps $setup_switch)" >&2; exit 1; }
  version=${version#*:}
  dir=$deps/src/$pkg-${version%-*}
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir"
    (cd "$deps/src" && apt-get source -qq "$pkg=$version" >/dev/null 2>"$deps/src/$pkg.log") ||
      { cat "$deps/src/$pkg.log" >&2; exit 1; }
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# build PKG CMAKE_ARGS...: configures, builds and installs PKG into the prefix unless the stamp
# of its version and options is there.
build() {
  local pkg=$1; shift
  local src stamp
  src=$(fetch "$pkg")
  stamp=$prefix/stamps/$(basename "$src")-$(printf '%s\n' "$@" | sha1sum | cut -c1-12)
  # What is built after a rebuilt library is rebuilt too: it links what was just made.
  if [ -f "$stamp" ] && [ -z "$rebuilt" ]; then return 0; fi
  rebuilt=1
  echo "$(basename "$0"): building $(basename "$src")"
  local start=$SECONDS
  rm -rf "$deps/build/$pkg" "$prefix"/stamps/"$(basename "$src")"*
  cmake -S "$src" -B "$deps/build/$pkg" -G "Unix Makefiles" --log-level=WARNING \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    "${cmake_args[@]}" "$@" >"$deps/build-$pkg.log" 2>&1 || { tail -n 40 "$deps/build-$pkg.log" >&2; exit 1; }
  cmake --build "$deps/build/$pkg" -j "$jobs" >>"$deps/build-$pkg.log" 2>&1 &&
    cmake --install "$deps/build/$pkg" >>"$deps/build-$pkg.log" 2>&1 ||
    { tail -n 40 "$deps/build-$pkg.log" >&2; exit 1; }
  # Each library's licence goes beside the game.
  mkdir -p "$prefix/licenses"
  for f in LICENSE.txt COPYING.txt LICENSE docs/FTL.TXT; do
    [ -f "$src/$f" ] && cp "$src/$f" "$prefix/licenses/$pkg-$(basename "$f")"
  done
  touch "$stamp"
  echo "$(basename "$0"): $(basename "$src") took $((SECONDS - start)) s"
}

rebuilt=
mkdir -p "$deps/src" "$prefix/stamps"
