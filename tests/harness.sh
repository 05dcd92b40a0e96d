# Sourced by the scripts that run the real program under a display server of
# their own (tests/, bench/, tools/). Nothing here runs on sourcing.
#
#   make_work             a private directory in $work, also XDG_RUNTIME_DIR,
#                         with the settings under $work/config (XDG_CONFIG_HOME),
#                         and a trap that ends every process handed to `keep`,
#                         the newest first, then removes the directory
#   keep PID              ends PID on exit; `let_go PID` once it has ended
#   fail TEXT             says why and exits 1
#   start_xvfb            a private Xvfb; exports DISPLAY and QT_QPA_PLATFORM=xcb
#   wait_for SECONDS COMMAND...
#                         runs COMMAND until it succeeds, at most SECONDS
#   start_window PROGRAM [ARGUMENT...]
#                         starts the program ($app), waits for its "Tilvarn"
#                         window ($window), gives it the keyboard focus, and
#                         sets WIDTH, HEIGHT and $menu, the height above the
#                         client area (needs $client_height from layout_env)

kept=()

make_work() {
    work=$(mktemp -d)
    export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config
    trap end_kept EXIT
}

end_kept() {
    local i
    for ((i = ${#kept[@]} - 1; i >= 0; i--)); do
        kill "${kept[i]}" 2>/dev/null || true
        wait "${kept[i]}" 2>/dev/null || true
    done
    [ -z "${work:-}" ] || rm -rf "$work"
}

keep() { kept+=("$1"); }

let_go() {
    local i
    for i in "${!kept[@]}"; do
        [ "${kept[i]}" != "$1" ] || unset 'kept[i]'
    done
    kept=("${kept[@]}")
}

fail() {
    echo "FAIL: $*"
    exit 1
}

start_xvfb() {
    local display=$work/display
    # Xvfb writes its display number once it accepts clients.
    Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$display" 2>/dev/null &
    xvfb=$!
    keep "$xvfb"
    wait_for 10 xvfb_answered || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=:$(head -1 "$display") QT_QPA_PLATFORM=xcb
}

xvfb_answered() {
    grep -q . "$work/display" 2>/dev/null && return 0
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb ended" >&2; exit 1; }
    return 1
}

wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

start_window() {
    "$@" &
    app=$!
    keep "$app"
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$app" --name '^Tilvarn$' | head -1)
    [ -n "$window" ] || fail "window never mapped"
    eval "$(xdotool getwindowgeometry --shell "$window")" # WIDTH, HEIGHT
    menu=$((HEIGHT - client_height))
    # No window manager here: give the window the keyboard focus ourselves.
    xdotool windowfocus --sync "$window"
}
