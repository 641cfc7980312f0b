#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any is missing.
# With --screenshot, also what scripts/screenshot.sh needs (a virtual display and its tools).
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev
  fonts-liberation fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libzxing-dev libgif-dev
  # PNG labels: deflate and CRC-32
  zlib1g-dev
  # label checks: the SVG and PDF renderers and pdftotext, and the PNG checker
  librsvg2-bin poppler-utils pngcheck
  # install and package checks: entry validators, shlibdeps (needs file), manual page rendering,
  # the package's and its build's checkers
  desktop-file-utils appstream dpkg-dev file man-db lintian blhc
  # the label document type as a desktop sees it: its MIME database and gio to ask it
  shared-mime-info libglib2.0-bin
  # FAT volumes for the file tests (mkfs.vfat; fusefat where the kernel has no vfat)
  dosfstools fusefat
  # the label stock database barcodegen reads at run time
  glabels-data
  # print jobs through CUPS; the print tests start a cupsd of their own
  libcups2-dev cups
  # benchmark peers
  libzint-dev python3-pil zint glabels
  # fuzz targets
  clang libclang-rt-14-dev
)
# ZPL tests: Node and npm, which put the ZPL renderer (zpl-renderer-js) into the build tree at
# configure; a Node of another origin that brings its own npm serves as well.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi
if [ "${1:-}" = --screenshot ]; then
  # the dark theme of the designer's screenshots: GTK's own Adwaita dark through Qt's GTK theme
  packages+=(xvfb xauth imagemagick xdotool qt6-gtk-platformtheme)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
