#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a desktop would see it: exactly the
# expected files, a desktop entry and AppStream data that pass their validators and name the
# installed program and icon, a manual page for every program that renders without a warning, and
# an installed program that answers --version with no display.
# Arguments: build dir, version, desktop id, then every file the install must hold (relative).
set -euo pipefail
build=$1 version=$2 id=$3
shift 3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=$(printf '%s\n' "$@" | sort)
installed=$(cd "$prefix" && find . \( -type f -o -type l \) -printf '%P\n' | sort)
[ "$installed" = "$expected" ] ||
  fail "installed files differ from the expected ones:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "appstreamcli rejects $id.metainfo.xml: $(appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml")"

exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$prefix/bin/$exec_name" ] || fail "the entry starts '$exec_name', which is not installed in bin/"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "the entry's icon '$icon_name' is not installed"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream data does not launch $id.desktop"

# Every installed program has a manual page that man finds by the program's name, compressed,
# naming this version, and rendering without a single troff warning.
for program in "$prefix"/bin/*; do
  page=share/man/man1/$(basename "$program").1.gz
  [ -f "$prefix/$page" ] || fail "$(basename "$program") has no manual page $page"
  [ "$(MANPATH=$prefix/share/man man -w "$(basename "$program")")" = "$prefix/$page" ] ||
    fail "man does not find $page for $(basename "$program")"
  gzip -dc "$prefix/$page" | grep -q "^\.TH .* \"Barcode Generator $version\"" ||
    fail "$page does not name version $version in its heading"
  warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$prefix/$page" 2>&1 >/dev/null) || fail "man cannot show $page"
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# No display and no platform chosen: the answer must come before Qt looks for one.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/barcode-generator" --version) ||
  fail "barcode-generator --version failed"
[ "$answer" = "barcode-generator $version" ] || fail "--version said '$answer'"
# Without one the window is not opened and the message says why, where Qt would abort.
if answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/barcode-generator" 2>&1); then
  fail "barcode-generator without a display exited 0"
fi
case "$answer" in
  "barcode-generator: no display to open the window on "*xvfb-run*) ;;
  *) fail "barcode-generator without a display said '$answer'" ;;
esac
echo "installed tree OK: $(echo "$expected" | wc -l) files"
