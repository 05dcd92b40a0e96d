#!/usr/bin/env bash
# Runs a command on the xcb platform under a private Xvfb, and ends the Xvfb.
# Usage: on_xvfb.sh COMMAND [ARGUMENT ...]
set -uo pipefail
. "$(dirname "$0")/harness.sh"
make_work
start_xvfb || exit 1
"$@"
