#!/usr/bin/env bash
# Renders the icon's SVG to one PNG per size, named tilvarn-SIZE.png. With
# --check it renders into a scratch directory instead and fails when a PNG in
# DIR is missing or differs, so the pre-rendered pictures cannot drift from
# the SVG.
#   render-icons.sh [--check] SVG DIR SIZE...
set -euo pipefail
check=0
if [ "${1:-}" = --check ]; then
    check=1
    shift
fi
svg=$1 dir=$2
shift 2

out=$dir
if [ "$check" = 1 ]; then
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"
for size in "$@"; do
    rsvg-convert --width="$size" --height="$size" --format=png \
        --output="$out/tilvarn-$size.png" "$svg"
done
[ "$check" = 1 ] || exit 0

stale=0
for size in "$@"; do
    if ! cmp -s "$out/tilvarn-$size.png" "$dir/tilvarn-$size.png"; then
        echo "$dir/tilvarn-$size.png is not what $svg renders to"
        stale=$((stale + 1))
    fi
done
[ "$stale" -eq 0 ] || {
    echo "FAIL: $stale stale icons; render them anew with: cmake --build BUILD_DIR --target tilvarn_icons"
    exit 1
}
echo "$# icons match the SVG"
