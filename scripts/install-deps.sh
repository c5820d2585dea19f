#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the program needs.
# Packages already present are skipped without touching the network.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  # window framework
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxkbcommon-dev
  # charts of the statistics window (they need the OpenGL module's headers)
  qt6-charts-dev libqt6opengl6-dev
  # the scalable icon is painted into an SVG at build time
  qt6-svg-dev
  # private Qt headers: tests feed input through the window system queue
  qt6-base-private-dev
  # Qt's own dialogs and menus in Russian
  qt6-translations-l10n
  # libraries the program links
  libzip-dev libcurl4-openssl-dev libpng-dev zlib1g-dev libjpeg62-turbo-dev
  libsodium-dev libsdl2-dev
  # the proxy password in the desktop's keyring
  libsecret-1-dev
  # tickets read from pictures: finding the ticket, and the digits and letters
  libopencv-dev libtesseract-dev tesseract-ocr-eng tesseract-ocr-rus
  # the window manager's type of a dialog, read and set on X
  libxcb1-dev
  # the first paint of a window, seen by the X server (bench_startup)
  libxcb-damage0-dev
  # fonts bundled into the program; the system's font configuration read ahead
  libfontconfig-dev fonts-liberation2 fonts-wine fonts-dejavu-extra
  # voice library and built-in sounds
  espeak-ng sox binutils-mingw-w64-x86-64
  # tests, fuzzing, benchmarks, screenshots
  xvfb xauth openbox clang libfuzzer-14-dev libclang-rt-14-dev llvm-14 libbenchmark-dev
  python3-pefile imagemagick tinyproxy-bin
  # a keyring of the tests' own on a private session bus
  gnome-keyring libsecret-tools
  # a reader of ZIP files of its own, to check the archive against
  unzip
  # printing: the scheduler with a PDF printer, and poppler's tools that read the PDF back
  cups printer-driver-cups-pdf poppler-utils
  # writers killed at every file system call, and what reached the disk before "done"
  strace
  # starting the program under a real window manager (scripts/check-placement.sh)
  openbox x11-utils
  # playing by ear: the screen reader, its speech (libao's null driver stands in
  # for a sound card), the accessibility bus and the tree walk of the tests
  orca speech-dispatcher at-spi2-core python3-pyatspi dbus-x11 libao4
  # ... and the Russian locale they listen in (Orca's role words in Russian)
  locales
  # the Debian package and the checks of its menu entry, metadata and contents
  dpkg-dev file desktop-file-utils appstream lintian xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -q
  "${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
fi

# The screen reader speaks its role words in the player's language: the
# listening tests run under ru_RU.UTF-8, which a fresh system has not built.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then
  echo "Generating the locale ru_RU.UTF-8"
  "${SUDO[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${SUDO[@]}" tee -a /etc/locale.gen >/dev/null
  "${SUDO[@]}" locale-gen
fi
