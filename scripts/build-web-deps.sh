#!/usr/bin/env bash
# Builds the C libraries the browser build links (FreeType, FriBidi, SQLite, stb_vorbis) with
# emcc from Debian's own sources, and copies the header-only ones (nlohmann-json, glm) from
# Debian's -dev packages, into one prefix (include/, lib/).
#
# The sources come through a private apt directory whose deb-src entries are derived from the
# machine's own apt sources, so the machine's apt configuration and lists stay as they were.
#
# Idempotent: a prefix holding `.complete` is reused as it is; anything else is rebuilt from
# nothing. `.complete` (the source versions) is written only once everything is in place.
#
#   ZELBAR_WEB_DEPS  the prefix (default: $HOME/.cache/zelbar/web-deps)
#   EM_CACHE         emscripten's own cache (default: $HOME/.cache/zelbar/emscripten-cache)
set -euo pipefail

prefix="${ZELBAR_WEB_DEPS:-$HOME/.cache/zelbar/web-deps}"
export EM_CACHE="${EM_CACHE:-$HOME/.cache/zelbar/emscripten-cache}"
# Debian's emscripten runs its JavaScript tools with node, which must find Debian's node-acorn.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
work="$prefix.work"
jobs="${ZELBAR_WEB_DEPS_JOBS:-3}"
source_packages=(freetype fribidi sqlite3 libstb)

log() { echo "build-web-deps: $*" >&2; }

# Two builds at once (two worktrees) take turns: the second then finds the prefix complete.
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9

if [ -f "$prefix/.complete" ]; then
  log "reusing $prefix"
  exit 0
fi

for tool in emcc emar emcmake em-config apt-get dpkg-source; do
  if ! command -v "$tool" >/dev/null; then
    log "missing $tool (scripts/install-deps.sh installs it)"
    exit 1
  fi
done

# Debian's emscripten ships its system libraries prebuilt in a frozen cache; a private cache
# starts as a copy of it, so nothing of emscripten's own is ever rebuilt here.
if [ ! -f "$EM_CACHE/sysroot_install.stamp" ]; then
  log "seeding $EM_CACHE from $(em-config CACHE)"
  seed="$EM_CACHE.seed.$$"
  rm -rf "$seed"
  cp -a "$(EM_CACHE= em-config CACHE)" "$seed"
  rm -rf "$EM_CACHE"
  mv "$seed" "$EM_CACHE"
fi

log "building into $prefix"
rm -rf "$prefix" "$work"
mkdir -p "$prefix/include" "$prefix/lib" "$work/src"

# --- the sources, through a private apt directory -------------------------------------------

apt_dir="$work/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

# One-line entries: every `deb` line becomes the matching `deb-src` line.
: > "$apt_dir/sources.list"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] || continue
  sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$list" >> "$apt_dir/sources.list"
done

# deb822 entries: every enabled stanza whose Types has `deb` is kept with `Types: deb-src`.
for sources in /etc/apt/sources.list.d/*.sources; do
  [ -f "$sources" ] || continue
  awk '
    function flush() {
      if (stanza != "" && has_deb && !disabled) printf "%s\n", stanza
      stanza = ""; has_deb = 0; disabled = 0
    }
    /^[[:space:]]*$/ { flush(); next }
    /^#/ { next }
    tolower($1) == "types:" {
      for (i = 2; i <= NF; i++) if ($i == "deb") has_deb = 1
      stanza = stanza "Types: deb-src\n"; next
    }
    tolower($1) == "enabled:" && tolower($2) == "no" { disabled = 1 }
    { stanza = stanza $0 "\n" }
    END { flush() }
  ' "$sources" > "$apt_dir/sources.list.d/$(basename "$sources")"
done

if ! grep -qs '^deb-src' "$apt_dir/sources.list" && ! grep -qrs '^Types: deb-src' "$apt_dir/sources.list.d"; then
  log "no deb entry found in /etc/apt/sources.list or /etc/apt/sources.list.d"
  exit 1
fi

apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
)
# apt drops to its _apt user for downloads, which cannot write into a private folder under root's home.
if [ "$(id -u)" -eq 0 ]; then
  apt_options+=(-o "APT::Sandbox::User=root")
fi

log "fetching the source indices"
apt-get "${apt_options[@]}" -qq update
(cd "$work/src" && apt-get "${apt_options[@]}" -qq source "${source_packages[@]}" >"$work/apt-source.log" 2>&1) ||
  { cat "$work/apt-source.log" >&2; exit 1; }

versions=()
for package in "${source_packages[@]}"; do
  dsc=$(ls "$work/src/${package}_"*.dsc)
  version=$(sed -n 's/^Version: //p' "$dsc")
  versions+=("$package $version")
done
source_dir() { find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1; }

cflags=(-O2)

# --- FreeType: its own CMake build, without the optional compressors and shapers -------------

log "building freetype"
emcmake cmake -S "$(source_dir freetype)" -B "$work/build/freetype" -G Ninja -Wno-dev \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON >/dev/null
cmake --build "$work/build/freetype" -j "$jobs" >/dev/null
cmake --install "$work/build/freetype" >/dev/null

# --- FriBidi: its autotools build, the library only (its tables ship pre-generated) ----------

log "building fribidi"
fribidi_source=$(source_dir fribidi)
mkdir -p "$work/build/fribidi"
(cd "$work/build/fribidi" &&
  emconfigure "$fribidi_source/configure" --prefix="$prefix" \
    --enable-static --disable-shared CFLAGS="${cflags[*]} -w" LDFLAGS=-sWASM_ASYNC_COMPILATION=0 >/dev/null &&
  emmake make -C lib -j "$jobs" >/dev/null &&
  emmake make -C lib install >/dev/null &&
  emmake make install-pkgconfigDATA >/dev/null)

# --- SQLite: the amalgamation, made by its own build with the host's compiler ----------------

log "building sqlite3"
sqlite_source=$(source_dir sqlite3)
mkdir -p "$work/build/sqlite3"
(cd "$work/build/sqlite3" && "$sqlite_source/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
emcc "${cflags[@]}" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
  -c "$work/build/sqlite3/sqlite3.c" -o "$work/build/sqlite3/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/build/sqlite3/sqlite3.o"
cp "$work/build/sqlite3/sqlite3.h" "$work/build/sqlite3/sqlite3ext.h" "$prefix/include/"

# --- stb: the implementations the game uses, headers laid out as Debian's libstb-dev ----------

log "building stb"
stb_source=$(source_dir libstb)
mkdir -p "$work/build/stb" "$prefix/include/stb"
cp "$stb_source"/*.h "$prefix/include/stb/"
cp "$stb_source/stb_vorbis.c" "$prefix/include/stb/stb_vorbis.h"
stb_objects=()
for part in stb_image stb_image_write; do
  emcc "${cflags[@]}" -x c -D"${part^^}_IMPLEMENTATION" -c "$stb_source/$part.h" -o "$work/build/stb/$part.o"
  stb_objects+=("$work/build/stb/$part.o")
done
emcc "${cflags[@]}" -c "$stb_source/stb_vorbis.c" -o "$work/build/stb/stb_vorbis.o"
stb_objects+=("$work/build/stb/stb_vorbis.o")
emar rcs "$prefix/lib/libstb.a" "${stb_objects[@]}"

# --- header-only libraries: exactly the headers Debian's -dev packages hold ------------------

log "copying nlohmann-json and glm headers"
for package in nlohmann-json3-dev libglm-dev; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    log "missing $package (scripts/install-deps.sh installs it)"
    exit 1
  fi
  dpkg-query -L "$package" | grep '^/usr/include/' | while read -r path; do
    if [ -f "$path" ]; then
      mkdir -p "$prefix/include/$(dirname "${path#/usr/include/}")"
      cp "$path" "$prefix/include/${path#/usr/include/}"
    fi
  done
  versions+=("$package $(dpkg-query -W -f='${Version}' "$package")")
done

rm -rf "$work"
printf '%s\n' "${versions[@]}" > "$prefix/.complete"
log "done: $prefix"
