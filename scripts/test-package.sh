#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks it with lintian and
# the desktop's validators, installs it, starts the installed program and
# checks where it keeps its files, and removes the package again.
# Needs root (apt-get, dpkg); scripts/test.sh runs it after the suite.
# A machine where the program is already installed keeps its copy: the
# package is then only checked and its unpacked program started, never
# installed over the player's one, and the script says so.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

cmake --build "$build" -j "$(nproc)"
rm -f "$build"/tiravo2005_*.deb "$build"/tiravo2005-dbgsym_*.ddeb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tiravo2005_1.1.5.1_*.deb)
echo "== $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

lintian --fail-on error "$deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/ru.tiravo2005.Tiravo2005.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/ru.tiravo2005.Tiravo2005.metainfo.xml"
for size in 16 22 24 32 48 64 128 256 512; do
  identify -format '%m %wx%h\n' "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/ru.tiravo2005.Tiravo2005.png" \
    | grep -qx "PNG ${size}x${size}"
done
grep -q '<svg' "$work/root/usr/share/icons/hicolor/scalable/apps/ru.tiravo2005.Tiravo2005.svg"

# The program is stripped; its symbols are in the -dbgsym package under its build id.
file -b "$work/root/usr/bin/tiravo" | grep -q ', stripped'
ddeb=$(ls "$build"/tiravo2005-dbgsym_1.1.5.1_*.ddeb)
dpkg-deb -x "$ddeb" "$work/dbgsym"
id=$(readelf -n "$work/root/usr/bin/tiravo" | sed -n 's/.*Build ID: //p')
[ -s "$work/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] \
  || { echo "no symbols for build id $id in $ddeb"; exit 1; }
echo "== symbols in $(basename "$ddeb")"

# The unpacked program answers without a display.
LD_LIBRARY_PATH= "$work/root/usr/bin/tiravo" --version | grep -qx "Tiravo 2005 1.1.5.1"
# Its parts loaded on demand come with it, and it finds them: it reads a
# picture's tickets through the reader part.
for part in sound reader http keyring stats; do
  [ -s "$work/root/usr/lib/tiravo2005/parts/libtiravo-$part.so" ] || { echo "no part $part in the package"; exit 1; }
done
LD_LIBRARY_PATH= "$work/root/usr/bin/tiravo" --read-tickets tests/data/reader/sl_entry.png | grep -q '^[^#].*|'
# The statistics part binds to what the stripped program exports: preloaded,
# it finds every symbol at once or the program does not start.
LD_LIBRARY_PATH= LD_BIND_NOW=1 LD_PRELOAD="$work/root/usr/lib/tiravo2005/parts/libtiravo-stats.so" \
  "$work/root/usr/bin/tiravo" --version | grep -qx "Tiravo 2005 1.1.5.1"

if dpkg-query -W -f='${Status}' tiravo2005 2>/dev/null | grep -q 'install ok installed'; then
  echo "== tiravo2005 $(dpkg-query -W -f='${Version}' tiravo2005) is installed on this machine: left alone," \
    "the install, start and removal were not tested"
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "$(realpath "$deb")" >/dev/null
trap '"${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=900 remove -y -q tiravo2005 >/dev/null || true; rm -rf "$work"' EXIT

# The installed program as a player starts it, in a home of its own, on an X
# display: "Суперлото" -> "Новый", draw number 354, today's date from the
# calendar, OK. That makes the draw file.
home="$work/home"
mkdir -p "$home"
touch "$work/stamp"
export HOME="$home" XDG_DATA_HOME= XDG_CONFIG_HOME= SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  set -eu
  /usr/bin/tiravo & pid=$!
  w=$(timeout 30 xdotool search --sync --name "^Tiravo 2005")
  sleep 1
  kill -0 $pid
  xdotool mousemove --window "$w" 62 10 click 1; sleep 0.5
  xdotool mousemove --window "$w" 78 30 click 1; sleep 1
  xdotool type --delay 50 354; xdotool key Tab Down; sleep 0.5
  xdotool key Return; sleep 0.3; xdotool key Return; sleep 1
  kill -0 $pid
  kill $pid'

data="$home/.local/share/Morvane/Tiravo2005"
[ -s "$data/SLoto.dat" ] || { echo "no draw file in $data"; find "$home"; exit 1; }
written=$(find /usr -newer "$work/stamp" \( -type f -o -type d \) -path '*tiravo*' -print)
[ -z "$written" ] || { echo "written under /usr: $written"; exit 1; }
echo "== the installed program keeps its files in $data"
ls -l "$data"

"${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=900 remove -y -q tiravo2005 >/dev/null
trap 'rm -rf "$work"' EXIT
if dpkg-query -W -f='${Status}' tiravo2005 2>/dev/null | grep -q 'install ok installed'; then
  echo "tiravo2005 still installed"; exit 1
fi
[ ! -e /usr/bin/tiravo ] && [ ! -e /usr/share/tiravo2005 ] || { echo "files left after removal"; exit 1; }
echo "== package installed, run and removed cleanly"
