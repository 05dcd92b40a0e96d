#!/usr/bin/env bash
# Runs a command on the xcb platform under a private Xvfb, and ends the Xvfb.
# Usage: on_xvfb.sh COMMAND [ARGUMENT ...]
set -uo pipefail
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
xvfb=''
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/../bench/xvfb.sh"
start_xvfb "$work" || exit 1
"$@"
