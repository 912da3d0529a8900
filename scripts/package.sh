#!/usr/bin/env bash
# Builds Zelbar's Debian package and checks it the way a player meets it.
#
#   scripts/package.sh            build build/package/zelbar_<version>_<arch>.deb, then check it
#   scripts/package.sh --no-check build it only
#
# The package is a Release build installed under /usr by CPack (cmake/ZelbarPackage.cmake): the
# three programs in /usr/games (Debian's place for games), the assets in /usr/share/zelbar, the
# menu entry, icons, metainfo and manual pages. Its fonts are links to Debian's fonts-dejavu-core,
# which it depends on, after the build has checked that those are byte for byte the fonts the
# game ships.
#
# The check builds a clean Debian 12 root with mmdebstrap from the archive this machine's apt
# sources name (read from /etc/apt/sources.list* now, never written down here), installs the
# package into it with apt, and there, as a fresh user in their home folder, far from any source
# tree, runs `zelbar --headless --autoplay 3` and takes a screenshot of the window under Xvfb
# (copied out to build/package/check-screenshot.png); then it removes the font package and
# expects the game to refuse to start. It needs root, and from a clean tree several minutes
# (its own Release build, then about a minute for the root), so it is not part of .ci/run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

check=1
case "${1:-}" in
  --no-check) check=0 ;;
  "") ;;
  *)
    echo "usage: scripts/package.sh [--no-check]" >&2
    exit 2
    ;;
esac

# [SECTION] tools
tools=(dpkg-dev file desktop-file-utils appstream)
[ "$check" = 1 ] && tools+=(mmdebstrap)
missing=()
for tool in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$tool" 2>/dev/null | grep -q 'install ok installed' || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "package: missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
bash scripts/install-deps.sh

# [SECTION] build
build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELBAR_BUILD_TESTS=OFF -DZELBAR_BUILD_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DZELBAR_SYSTEM_FONTS_DIR=/usr/share/fonts/truetype/dejavu \
  >/dev/null
cmake --build "$build" -j "${JOBS:-4}"
rm -f "$build"/zelbar_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zelbar_*.deb)
echo "package: built $deb ($(du -k "$deb" | cut -f1) KB)"
dpkg-deb --field "$deb" Depends | sed 's/^/package: depends: /'

# [SECTION] what the package holds
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$unpacked"/usr/share/metainfo/*.metainfo.xml >/dev/null
for program in zelbar zelbar-levels zelbar-server; do
  if grep -q -a -F "$root" "$unpacked/usr/games/$program"; then
    echo "package: /usr/games/$program holds a path of the source tree ($root)" >&2
    exit 1
  fi
done
echo "package: the menu entry and metainfo validate; no program holds a source path"

[ "$check" = 1 ] || exit 0

# [SECTION] a clean Debian 12 with the package installed by apt
if [ "$(id -u)" -ne 0 ]; then
  echo "package: the check builds a Debian root and needs root (or run with --no-check)" >&2
  exit 1
fi
# The Debian 12 suites of this machine's sources, as one-line entries (deb822 and one-line files).
apt_files=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && apt_files+=("$file")
done
sources=$(cat "${apt_files[@]}" </dev/null |
  awk '
    function flush() { if (uris != "" && suites != "") for (u in U) for (s in S) print "deb " U[u] " " S[s] " main"
                       uris = ""; suites = ""; delete U; delete S }
    /^[[:space:]]*$/ { flush(); next }
    /^URIs:/ { uris = $0; for (i = 2; i <= NF; i++) U[i] = $i }
    /^Suites:/ { suites = $0; for (i = 2; i <= NF; i++) S[i] = $i }
    /^deb[[:space:]]/ { n = 2; if ($2 ~ /^\[/) { while ($n !~ /\]$/) n++; n++ } print "deb " $n " " $(n + 1) " main" }
    END { flush() }' |
  awk '$3 ~ /^bookworm(-updates|-security)?$/' | sort -u)
if [ -z "$sources" ]; then
  echo "package: no Debian 12 (bookworm) entry in /etc/apt/sources.list*" >&2
  exit 1
fi
echo "package: bootstrapping Debian 12 from this machine's sources ($(echo "$sources" | wc -l) suites)"

chroot_dir=$(mktemp -d /tmp/zelbar-package-check.XXXXXX)
trap 'rm -rf "$unpacked" "$chroot_dir"' EXIT
shot="$build/check-screenshot.png"
rm -f "$shot" "$build/check.log"
# Every step runs as a hook while mmdebstrap has the root set up (its apt lists, /proc, /dev);
# the player's commands run in their home folder, where no source tree is.
play='cd /tmp && zelbar --headless --autoplay 3 --seed 7 && cd ~ && xvfb-run -a -s "-screen 0 1366x768x24" zelbar --seed 7 --screenshot ~/shot.png'
# With its fonts taken away the game must refuse to start, saying why, instead of opening with no text.
unfonted='dpkg --remove --force-depends fonts-dejavu-core >/dev/null 2>&1
  if runuser -l player -c "zelbar --headless --autoplay 1"; then echo "package: zelbar started without its fonts" >&2; exit 1; fi'

mapfile -t mirrors <<<"$sources"
mmdebstrap --variant=apt --include=passwd,xvfb,xauth --quiet \
  --customize-hook="copy-in '$root/$deb' /tmp" \
  --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/'"$(basename "$deb")"' >/dev/null' \
  --customize-hook='chroot "$1" dpkg -s zelbar | grep -E "^(Status|Version)"' \
  --customize-hook='chroot "$1" useradd --create-home player' \
  --customize-hook='chroot "$1" runuser -l player -c '"'$play'" \
  --customize-hook="copy-out /home/player/shot.png '$root/$build'" \
  --customize-hook='chroot "$1" sh -c '"'$unfonted'" \
  bookworm "$chroot_dir" "${mirrors[@]}" 2>&1 | tee "$build/check.log"
mv "$build/shot.png" "$shot"
echo "package: installed with apt on a clean Debian 12, played 3 levels headless, took $shot"
echo "package: and without fonts-dejavu-core it stopped with an error"
