#!/usr/bin/env bash
# Builds the Debian package into a scratch directory, checks its control data
# and contents and the program's hardening, and fails on any lintian error.
#   check-deb.sh BUILD_DIR APP_ID VERSION HAS_BINARY(0|1)
set -euo pipefail
build=$1 id=$2 version=$3 has_binary=$4
cpack=${CPACK_COMMAND:-cpack}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
# A native build: the package is for this machine's architecture.
arch=$(dpkg --print-architecture)
deb="$work/tilvarn_${version}_${arch}.deb"
[ -f "$deb" ] || { ls -l "$work" >&2; fail "no $(basename "$deb")"; }
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"

dpkg-deb --info "$deb" >/dev/null || fail "dpkg-deb --info"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tilvarn ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Maintainer)" = "Kervast <tilvarn@kervast.net>" ] || fail "Maintainer: $(field Maintainer)"
case "$(field Section)" in graphics | devel) ;; *) fail "Section: $(field Section)" ;; esac
if [ "$has_binary" = 1 ]; then
    # dpkg-shlibdeps must have found the Qt libraries the program links.
    field Depends | grep -q 'libqt6widgets6' || fail "Depends lacks Qt: $(field Depends)"
fi

contents=$(dpkg-deb --contents "$deb")
paths=$(awk '{print $NF}' <<<"$contents")
want=(
    "./usr/share/applications/$id.desktop"
    "./usr/share/metainfo/$id.metainfo.xml"
    ./usr/share/mime/packages/tilvarn.xml
    "./usr/share/icons/hicolor/scalable/apps/$id.svg"
    ./usr/share/doc/tilvarn/copyright
    ./usr/share/doc/tilvarn/changelog.gz
)
for s in 16 22 24 32 48 64 128 256; do
    want+=("./usr/share/icons/hicolor/${s}x${s}/apps/$id.png")
done
[ "$has_binary" = 1 ] && want+=(./usr/bin/tilvarn ./usr/share/man/man1/tilvarn.1.gz)
# The window program, below the library directory, whatever its name there.
if [ "$has_binary" = 1 ]; then
    grep -Eq '^\./usr/lib/([^/]+/)?tilvarn/tilvarn-window$' <<<"$paths" ||
        { echo "$contents" >&2; fail "package lacks the window program"; }
fi
# No shared library of ours is left, so nothing runs ldconfig for one.
dpkg-deb -e "$deb" "$work/control"
if grep -rs ldconfig "$work/control"; then fail "the package's scripts call ldconfig"; fi
if grep -Eq '\.so(\.[0-9]+)*$' <<<"$paths"; then fail "the package holds a shared library"; fi
for p in "${want[@]}"; do
    grep -qx -- "$p" <<<"$paths" || { echo "$contents" >&2; fail "package lacks $p"; }
done
if awk '{print $2}' <<<"$contents" | grep -vqx 'root/root'; then
    echo "$contents" >&2
    fail "files not owned by root/root"
fi

field Recommends | grep -qw 'qt6-wayland' || fail "Recommends lacks qt6-wayland: $(field Recommends)"

if [ "$has_binary" = 1 ]; then
    # The label matches the program, and the check tells when it does not: the
    # same package relabelled for another architecture must fail it.
    arch_check=$(dirname "$0")/check-deb-arch.sh
    "$arch_check" "$deb" || fail "the package's label"
    other=$([ "$arch" = arm64 ] && echo amd64 || echo arm64)
    dpkg-deb -R "$deb" "$work/relabelled"
    sed -i "s/^Architecture: .*/Architecture: $other/" "$work/relabelled/DEBIAN/control"
    dpkg-deb --root-owner-group -b "$work/relabelled" "$work/relabelled.deb" >/dev/null
    if "$arch_check" "$work/relabelled.deb" 2>"$work/arch.log"; then
        fail "a package labelled $other holding a program for $arch passes the check"
    fi
    grep -q "labelled $other but holds a program for $arch" "$work/arch.log" ||
        fail "the check gives another cause: $(cat "$work/arch.log")"

    dpkg-deb -x "$deb" "$work/root"
    for program in "$work/root/usr/bin/tilvarn" "$work"/root/usr/lib/*tilvarn/tilvarn-window \
        "$work"/root/usr/lib/*/tilvarn/tilvarn-window; do
        [ -e "$program" ] || continue
        # shellcheck disable=SC2086 # options are words
        hardening-check ${HARDENING_CHECK_OPTIONS:-} "$program" || fail "hardening-check"
        # Qt is in the system's library path; the programs need no search path.
        if readelf -d "$program" | grep -E 'R(UN)?PATH'; then fail "$program has a library search path"; fi
    done
fi

echo "Depends: $(field Depends)"
echo "Recommends: $(field Recommends)"
echo "Installed-Size: $(field Installed-Size) KiB"

# Exit 1 means tags at the fail-on level, anything else that lintian broke.
rc=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || rc=$?
echo "lintian:"
cat "$work/lintian.log"
grep -q '^E:' "$work/lintian.log" && fail "lintian reports errors"
[ "$rc" -eq 0 ] || fail "lintian exited with $rc"
echo "package OK"
