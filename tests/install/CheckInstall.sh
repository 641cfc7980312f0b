#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a desktop would see it: exactly the
# expected files, a desktop entry and AppStream data that pass their validators and name the
# installed program and icon, a label document type that the desktop's MIME database learns and
# opens with the designer's entry, a manual page for every program that renders without a warning, and
# an installed program that answers --version with no display.
# Arguments: build dir, version, desktop id, the designer's desktop id, the label documents' MIME
# type, then every file the install must hold (relative).
set -euo pipefail
build=$1 version=$2 id=$3 designer_id=$4 label_mime=$5
shift 5
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=$(printf '%s\n' "$@" | sort)
installed=$(cd "$prefix" && find . \( -type f -o -type l \) -printf '%P\n' | sort)
[ "$installed" = "$expected" ] ||
  fail "installed files differ from the expected ones:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"

for entry in "$id" "$designer_id"; do
  desktop=$prefix/share/applications/$entry.desktop
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $entry.desktop"
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  [ -x "$prefix/bin/$exec_name" ] || fail "$entry starts '$exec_name', which is not installed in bin/"
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "$entry's icon '$icon_name' is not installed"
  grep -q "<launchable type=\"desktop-id\">$entry.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the AppStream data does not launch $entry.desktop"
done
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "appstreamcli rejects $id.metainfo.xml: $(appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml")"
grep -q "^Exec=barcode-generator --designer %f$" "$prefix/share/applications/$designer_id.desktop" ||
  fail "$designer_id.desktop does not open the file it is given in the designer"

# The desktop's own tools, on a copy of the installed share folder alone: the MIME package makes
# *.bclabel a type of its own, and the designer's entry is what opens it on a double-click.
share=$prefix/desktop-check
mkdir "$share"
cp -r "$prefix/share/mime" "$prefix/share/applications" "$share/"
XDG_DATA_DIRS=$share update-mime-database "$share/mime" 2>&1 | grep . && fail "update-mime-database warns about the MIME package"
update-desktop-database "$share/applications"
printf '{"format": "barcode-label/1"}' >"$share/shelf.bclabel"
seen=$(XDG_DATA_DIRS=$share XDG_DATA_HOME=$share/none gio info -a standard::content-type "$share/shelf.bclabel" |
       sed -n 's/^ *standard::content-type: //p')
[ "$seen" = "$label_mime" ] || fail "a .bclabel file is seen as '$seen', not $label_mime"
# gio offers only an entry whose program it finds on the PATH.
opener=$(PATH=$prefix/bin:$PATH XDG_DATA_DIRS=$share XDG_DATA_HOME=$share/none XDG_CONFIG_HOME=$share/none \
         XDG_CONFIG_DIRS=$share/none LC_ALL=C gio mime "$label_mime" | sed -n 's/^Default application for .*: //p')
[ "$opener" = "$designer_id.desktop" ] || fail "$label_mime opens with '$opener', not $designer_id.desktop"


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
