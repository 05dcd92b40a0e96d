#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands there:
# the exact file list, icon sizes, one id across all desktop files, and the
# desktop and AppStream validators.
#   check-install.sh BUILD_DIR APP_ID VERSION HAS_BINARY(0|1) WINDOW_PROGRAM
# WINDOW_PROGRAM is the window program that tilvarn starts, relative to the
# prefix.
set -euo pipefail
build=$1 id=$2 version=$3 has_binary=$4 window_program=$5
cmake=${CMAKE_COMMAND:-cmake}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/root
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install"; }

sizes=(16 22 24 32 48 64 128 256)
expected=(
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    share/mime/packages/tilvarn.xml
    "share/icons/hicolor/scalable/apps/$id.svg"
    share/doc/tilvarn/copyright
    share/doc/tilvarn/changelog.gz
)
for s in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${s}x${s}/apps/$id.png")
done
if [ "$has_binary" = 1 ]; then
    expected+=(bin/tilvarn "$window_program" share/man/man1/tilvarn.1.gz)
fi

diff -u <(printf '%s\n' "${expected[@]}" | sort) \
        <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) ||
    fail "installed files differ from the expected list (- expected, + installed)"

for s in "${sizes[@]}"; do
    png="$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png"
    file -b "$png" | grep -q "^PNG image data, $s x $s," ||
        fail "$png: $(file -b "$png")"
done

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
grep -qx "Icon=$id" "$desktop" || fail "desktop file does not name icon $id"
grep -qx "Exec=tilvarn %f" "$desktop" || fail "desktop file does not start tilvarn with a file"
# Every type the entry opens is one the package installs.
for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
    grep -q "type=\"$type\"" "$prefix/share/mime/packages/tilvarn.xml" ||
        fail "desktop file names $type, which the package does not define"
done
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"
gzip -dc "$prefix/share/doc/tilvarn/changelog.gz" | head -n1 | grep -q "^tilvarn ($version) " ||
    fail "changelog does not start with version $version"

# Hints count too: one of them is a second main category, which lists the
# program twice in some menus.
out=$(desktop-file-validate "$desktop" 2>&1) || { echo "$out" >&2; fail "desktop-file-validate"; }
[ -z "$out" ] || { echo "$out" >&2; fail "desktop-file-validate has remarks"; }
# Pedantic remarks and infos are fine; warnings and errors are not.
out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
    { echo "$out" >&2; fail "appstreamcli validate"; }
echo "$out"
if grep -q '^[EW]:' <<<"$out"; then fail "appstreamcli validate --pedantic reports warnings or errors"; fi
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo licence is not MIT"
grep -q '^License: Expat$' "$prefix/share/doc/tilvarn/copyright" || fail "copyright names no Expat licence"

# The theme's SVG is the same picture as the theme's PNGs, whose pixels
# icon_tests checks.
cmp -s <(rsvg-convert --width=32 --height=32 --format=png "$prefix/share/icons/hicolor/scalable/apps/$id.svg") \
    "$prefix/share/icons/hicolor/32x32/apps/$id.png" ||
    fail "the installed SVG does not render to the installed 32 px PNG"

if [ "$has_binary" = 1 ]; then
    [ -x "$prefix/bin/tilvarn" ] || fail "bin/tilvarn is not executable"
    # The installed program finds its libraries where they were put: an image
    # is written and read through both, and a refusal needs the words of one.
    said=$(printf '1,2,3,4,5,6,7,8' | "$prefix/bin/tilvarn" --print png | "$prefix/bin/tilvarn" --print z80) ||
        fail "the installed program could not write and read an image"
    [ "$said" = $'.db $01, $02, $03, $04, $05, $06, $07, $08\n.db $00, $00, $00, $00, $00, $00, $00, $00' ] ||
        fail "the installed program read its own image as '$said'"
    said=$(printf '0x1G' | "$prefix/bin/tilvarn" --print z80 2>&1) && fail "the installed program took 0x1G"
    [ "$said" = 'tilvarn: "0x1G" is not a number' ] ||
        fail "the installed program refused 0x1G with '$said'"
fi
echo "install layout OK (${#expected[@]} files)"
