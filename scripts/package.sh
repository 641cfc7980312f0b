#!/usr/bin/env bash
# Builds the .deb from the release build (cmake --workflow --preset release first) and checks it:
# dependencies read from the shared libraries, contents exactly what cmake --install puts in /usr.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
rm -rf "$build/package"
log=$(cd "$build" && cpack -G DEB -B package 2>&1) || { echo "$log" >&2; exit 1; }
deb=$(ls "$build"/package/*.deb)
fail() { echo "FAIL: $*" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libc6 fonts-liberation libqt6svg6; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "$deb does not depend on $needed: $depends"
done

# The description tells what the package holds: the labels and, when it is built, barcodegen.
description=$(dpkg-deb -f "$deb" Description)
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

echo "$deb"
echo "Depends: $depends"
echo "$packaged" | sed 's|^|  /|'
