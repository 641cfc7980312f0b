#!/usr/bin/env bash
# Remakes docs/screenshot.png: the release build, installed into a temporary prefix, started from
# there on a virtual display, captured once its window shows the default text's barcodes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --screenshot
cmake --preset release >/dev/null
cmake --build --preset release --target BarcodeGenerator
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build/release --prefix "$prefix" >/dev/null

# Inside the virtual display: start the installed window, wait for it, capture it, close it.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  unset QT_QPA_PLATFORM
  export XDG_RUNTIME_DIR=$(mktemp -d) # Qt wants a private one
  export XDG_CONFIG_HOME=$(mktemp -d) # the window as it first opens, not as a user last left it
  "$1/bin/barcode-generator" &
  program=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "Barcode Generator" | head -n1)
  sleep 1 # the first paint follows the map
  import -window "$window" "$2"
  kill "$program"
' capture "$prefix" docs/screenshot.png
echo "docs/screenshot.png: $(identify -format '%wx%h' docs/screenshot.png)"
