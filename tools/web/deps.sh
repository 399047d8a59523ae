#!/usr/bin/env bash
# Builds the libraries the web game links (SDL2, SDL2_image, SDL2_mixer, SQLite, tinyxml2)
# for Emscripten from Debian's own source packages, into build-web/deps (a static prefix).
# The sources come from `apt-get source` with deb-src entries derived from this machine's
# apt configuration, kept in a private apt folder so the system's lists stay untouched.
# Each library is built once; a stamp file per library makes a rerun a no-op.
set -euo pipefail

root=${1:?usage: deps.sh BUILD_WEB_DIR}
mkdir -p "$root"
root=$(cd "$root" && pwd)
apt_dir=$root/apt
src_dir=$root/src
prefix=$root/deps
jobs=${FEN_JOBS:-$(nproc)}
mkdir -p "$src_dir" "$prefix"

# deb-src twins of the machine's enabled deb entries (one-line and deb822 files).
write_source_list() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
  local out=$apt_dir/sources.list.d/fenmarrow-web.list
  : >"$out"
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$out"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    local deb822=$apt_dir/sources.list.d/$(basename "$f")
    sed 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$f" >"$deb822"
  done
}

apt_private() {
  apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
    -o Dir::State="$apt_dir/state" -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root "$@"
}

# fetch SOURCE_PACKAGE: unpacks it below src/ once and prints its folder.
fetch() {
  local package=$1
  local found
  found=$(find "$src_dir" -mindepth 1 -maxdepth 1 -type d -name "$package-[0-9]*" | head -n1)
  if [ -z "$found" ]; then
    if [ ! -f "$apt_dir/updated" ]; then
      write_source_list
      apt_private update >&2
      touch "$apt_dir/updated"
    fi
    (cd "$src_dir" && apt_private source "$package" >&2)
    found=$(find "$src_dir" -mindepth 1 -maxdepth 1 -type d -name "$package-[0-9]*" | head -n1)
  fi
  [ -n "$found" ] || { echo "deps: no source folder for $package" >&2; exit 1; }
  echo "$found"
}

built() { [ -f "$prefix/.built-$1" ]; }
mark_built() { touch "$prefix/.built-$1"; }

# cmake_build NAME SOURCE_DIR [cmake options...]
cmake_build() {
  local name=$1 source=$2
  shift 2
  emcmake cmake -S "$source" -B "$root/deps-build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$root/deps-build/$name" -j"$jobs" >&2
  cmake --install "$root/deps-build/$name" >&2
}

# The sources first, one apt call at a time; then the SDL libraries (one after the other:
# the second and third need the first) beside SQLite and tinyxml2.
for package in libsdl2 libsdl2-image libsdl2-mixer sqlite3 tinyxml2; do
  fetch "$package" >/dev/null
done

build_sdl() {
  if ! built sdl2; then
    cmake_build sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
      -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
    mark_built sdl2
  fi
  if ! built sdl2-image; then
    cmake_build sdl2-image "$(fetch libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
      -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
      -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
      -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
      -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
      -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON
    mark_built sdl2-image
  fi
  if ! built sdl2-mixer; then
    cmake_build sdl2-mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
      -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
      -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
      -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
    mark_built sdl2-mixer
  fi
}

build_sqlite_and_tinyxml2() {
  mkdir -p "$prefix/lib" "$prefix/include" "$root/deps-build"
  if ! built sqlite3; then
    local sqlite
    sqlite=$(fetch sqlite3)
    if [ ! -f "$sqlite/sqlite3.c" ]; then
      (cd "$sqlite" && ./configure --disable-tcl >&2 && make -j"$jobs" sqlite3.c >&2)
    fi
    # One thread, no extension loading: the page runs the store on its main thread.
    emcc -O2 -c "$sqlite/sqlite3.c" -o "$root/deps-build/sqlite3.o" -DSQLITE_THREADSAFE=0 \
      -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 >&2
    emar rcs "$prefix/lib/libsqlite3.a" "$root/deps-build/sqlite3.o"
    cp "$sqlite/sqlite3.h" "$prefix/include/"
    mark_built sqlite3
  fi
  if ! built tinyxml2; then
    local tinyxml
    tinyxml=$(fetch tinyxml2)
    em++ -O2 -c "$tinyxml/tinyxml2.cpp" -o "$root/deps-build/tinyxml2.o" >&2
    emar rcs "$prefix/lib/libtinyxml2.a" "$root/deps-build/tinyxml2.o"
    cp "$tinyxml/tinyxml2.h" "$prefix/include/"
    mark_built tinyxml2
  fi
}

build_sqlite_and_tinyxml2 &
others=$!
build_sdl
wait "$others"
