#!/usr/bin/env bash
# Builds the program for arm64 on an amd64 Debian 12 through multiarch: Qt's
# arm64 libraries and headers, Qt's host tools from /usr, and the aarch64 cross
# compiler. Installs what is missing first (with sudo when not root), unless
# --no-install is given: then it exits with 77 (skipped) when anything is
# missing.
#   cross-build-arm64.sh [--no-install] [BUILD_DIR]   (default: build-arm64)
set -euo pipefail
install=1
if [ "${1:-}" = --no-install ]; then
    install=0
    shift
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-arm64}
triplet=aarch64-linux-gnu
# Host tools stay amd64; what the program links is arm64.
packages=(cmake ninja-build file dpkg-dev qt6-base-dev-tools "g++-$triplet" qt6-base-dev:arm64 zlib1g-dev:arm64 libpng-dev:arm64 libgif-dev:arm64)

fail() { echo "FAIL: $*" >&2; exit 1; }

missing=()
dpkg --print-foreign-architectures | grep -qx arm64 || missing+=("arm64 architecture")
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$install" = 0 ]; then
        echo "SKIP: not installed: ${missing[*]} (packaging/cross-build-arm64.sh installs them)"
        exit 77
    fi
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        "${sudo[@]}" dpkg --add-architecture arm64
    fi
    "${sudo[@]}" apt-get update
    # The arm64 libraries must be the same versions as their amd64 twins, so
    # apt may upgrade amd64 packages; it must never remove one.
    plan=$(apt-get -s install --no-install-recommends "${packages[@]}")
    if grep '^Remv' <<<"$plan"; then
        fail "installing the arm64 packages would remove the packages above; nothing was changed"
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${packages[@]}"
fi

# pkg-config must describe the arm64 libraries, not the machine's own.
export PKG_CONFIG_LIBDIR=/usr/lib/$triplet/pkgconfig:/usr/share/pkgconfig
cmake -S "$source_dir" -B "$build" -G Ninja \
    -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64 \
    -DCMAKE_CXX_COMPILER="$triplet-g++" -DQT_HOST_PATH=/usr \
    -DTILVARN_BUILD_TESTS=OFF -DTILVARN_BUILD_BENCH=OFF
log=$build/cross-build.log
cmake --build "$build" --target tilvarn 2>&1 | tee "$log"
# The build is warning-free on amd64; on arm64 a hardening option the
# compiler or linker does not know would show up here as a warning.
if grep -i 'warning' "$log"; then fail "the arm64 build warns"; fi

description=$(file -b "$build/tilvarn")
echo "$build/tilvarn: $description"
grep -q 'ARM aarch64' <<<"$description" || fail "tilvarn is not an arm64 program"

# The package is for arm64, named and labelled so.
rm -f "$build"/tilvarn_*.deb
cmake --build "$build" --target package
debs=("$build"/tilvarn_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "the package target wrote ${debs[*]}"; fi
case "${debs[0]}" in *_arm64.deb) ;; *) fail "the package is named $(basename "${debs[0]}")" ;; esac
"$source_dir/packaging/check-deb-arch.sh" "${debs[0]}"
