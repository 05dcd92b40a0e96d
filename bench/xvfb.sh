# Sourced by the scripts that start servers (bench/, tests/, tools/).
# start_xvfb DIR starts a private Xvfb, waits
# until it accepts clients, exports DISPLAY and QT_QPA_PLATFORM=xcb, and keeps
# its PID in $xvfb for the caller to end.
start_xvfb() {
    local display=$1/display
    # Xvfb writes its display number once it accepts clients.
    Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do
        grep -q . "$display" 2>/dev/null && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    grep -q . "$display" || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=:$(head -1 "$display") QT_QPA_PLATFORM=xcb
}

# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds, for at most
# SECONDS; fails if it never does.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
