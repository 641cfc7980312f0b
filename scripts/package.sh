#!/usr/bin/env bash
# Builds the .deb from the release build (cmake --workflow --preset release first) and checks it:
# dependencies read from the shared libraries, contents exactly what cmake --install puts in /usr,
# a changelog entry for its version, no lintian error or warning (and no other remark than the
# accepted ones below), and programs built with Debian's hardening flags.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
rm -rf "$build/package"
log=$(cd "$build" && cpack -G DEB -B package 2>&1) || { echo "$log" >&2; exit 1; }
deb=$(ls "$build"/package/*.deb)
fail() { echo "FAIL: $*" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libc6 fonts-liberation libqt6svg6 libcups2; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "$deb does not depend on $needed: $depends"
done

# "Display after Save" opens the file through xdg-open.
[[ ", $(dpkg-deb -f "$deb" Recommends)," == *", xdg-utils,"* ]] || fail "$deb does not recommend xdg-utils"

# The description tells what the package holds: the labels and, when it is built, barcodegen
# (words compared across the control file's line breaks).
description=$(dpkg-deb -f "$deb" Description | tr -s ' \n' '  ')
contents=$(dpkg-deb -c "$deb")
for told in "PDF label" $([[ "$contents" == *" ./usr/bin/barcodegen"* ]] && echo barcodegen); do
  [[ "$description" == *"$told"* ]] || fail "$deb's description does not mention $told: $description"
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/usr" >/dev/null
installed=$(cd "$stage" && find . ! -type d -printf '%P\n' | sort)
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | sort)
[ "$installed" = "$packaged" ] || fail "package contents differ from the install:"$'\n'"$(diff <(echo "$installed") <(echo "$packaged"))"

version=$(dpkg-deb -f "$deb" Version)
logged=$(dpkg-parsechangelog -l packaging/changelog -S Version)
[ "$logged" = "$version" ] || fail "packaging/changelog's latest entry is $logged, the package is $version"

# Remarks accepted, each with its reason; anything else lintian says fails the check.
accepted=(
  # The engine's error text for a failed font is a fixed message, spelt as callers compare it.
  '^I: barcode-generator: spelling-error-in-binary occured occurred \[usr/bin/[a-z-]+\]$'
  # The optimiser builds short messages from 8-byte immediates: "character" is read as "characte".
  '^I: barcode-generator: spelling-error-in-binary characte character \[usr/bin/[a-z-]+\]$'
  # The same for "no header row naming the columns", read as "colum" + "ns".
  '^I: barcode-generator: spelling-error-in-binary colum column \[usr/bin/[a-z-]+\]$'
)
hints=$(lintian --pedantic -I --fail-on none "$deb" 2>/dev/null) || fail "lintian could not check $deb"
unaccepted=$(grep -E '^[EWIPX]: ' <<<"$hints" | grep -v -E "$(IFS='|'; echo "${accepted[*]}")" || true)
[ -z "$unaccepted" ] || fail "lintian --pedantic -I on $deb:"$'\n'"$unaccepted"

# blhc reads a dpkg-buildpackage log: here the commands that build the packaged programs (ninja
# names each by its file name), as the release build runs them. Debug information is no
# hardening, and this package carries none.
programs=$(sed -n 's|^usr/bin/||p' <<<"$packaged")
log=$stage/build.log
{ echo "dpkg-buildpackage: info: host architecture $(dpkg --print-architecture)"
  ninja -C "$build" -t commands $programs; } >"$log"
flags=$(blhc --bindnow --debian --ignore-flag -g "$log") || fail "blhc finds flags missing:"$'\n'"$flags"

echo "$deb"
echo "Depends: $depends"
echo "$packaged" | sed 's|^|  /|'
