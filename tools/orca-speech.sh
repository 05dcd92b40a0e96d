#!/usr/bin/env bash
# What the screen reader Orca says while keys are typed into the real program,
# under a private Xvfb, session bus and accessibility bus: each key as typed,
# then the speech it caused, from Orca's debug log. Needs the Debian packages
# orca and espeak-ng; not a test, since what Orca says varies between versions.
#   orca-speech.sh BINARY [-p PREFERENCE=VALUE]... [-c CLIPBOARD-FILE] KEY...
# KEY is as xdotool names it ("F9", "Down", "ctrl+v"); "type:TEXT" types
# TEXT. A preference goes into Orca's settings ("readFullRowInGUITable=False").
# With KEEP_LOG=FILE in the environment, Orca's whole debug log is kept there.
set -euo pipefail
binary=$1
shift
prefs=() clip=
while [ $# -gt 0 ]; do
    case $1 in
    -p) prefs+=("$2"); shift 2 ;;
    -c) clip=$2; shift 2 ;;
    *) break ;;
    esac
done

. "$(dirname "$0")/../tests/harness.sh"
make_work
start_xvfb || fail "Xvfb did not start"
mkfifo "$work/bus"
dbus-daemon --session --nofork --print-address=3 3>"$work/bus" 2>/dev/null &
keep $!
read -r -t 10 address <"$work/bus" || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS=$address HOME=$work
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
keep $!

# Orca's settings: its defaults, and any preference given.
if [ ${#prefs[@]} -gt 0 ]; then
    mkdir -p "$work/.local/share/orca"
    python3 - "$work/.local/share/orca/user-settings.conf" "${prefs[@]}" <<'PY'
import json, sys
general = {}
for p in sys.argv[2:]:
    name, value = p.split('=', 1)
    general[name] = {'True': True, 'False': False}.get(value, value)
json.dump({'general': general, 'pronunciations': {}, 'keybindings': {},
           'profiles': {'default': {'profile': ['Default', 'default']}}},
          open(sys.argv[1], 'w'))
PY
fi
log=$work/orca.log
# Orca's debug log is written in blocks; here a line at a time, so that each
# key's speech is there when the key is done.
launcher='
import builtins, runpy, sys
plain_open = builtins.open
def line_open(file, mode="r", buffering=-1, *args, **kwargs):
    if buffering == -1 and "w" in mode and "b" not in mode:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)
builtins.open = line_open
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
'
/usr/bin/python3 -c "$launcher" --debug-file "$log" >/dev/null 2>&1 </dev/null &
orca=$!
# Orca does not end on SIGTERM while its speech server is missing.
trap 'kill -KILL $orca 2>/dev/null || true; [ -z "${KEEP_LOG:-}" ] || cp "$log" "$KEEP_LOG"; end_kept' EXIT
started() { grep -q "SPEECH OUTPUT: 'Screen reader on" "$log" 2>/dev/null; }
wait_for 30 started || { grep -i "error\|exception" "$log" | head -5; fail "Orca did not start"; }

# Waits until Orca's log has not grown for a second.
quiet() {
    local size=-1 now still=0
    while [ "$still" -lt 20 ]; do
        now=$(stat -c %s "$log")
        if [ "$now" = "$size" ]; then still=$((still + 1)); else still=0 size=$now; fi
        sleep 0.05
    done
}
spoken_from=0
said() {
    quiet
    local lines
    lines=$(wc -l <"$log")
    sed -n "$((spoken_from + 1)),${lines}p" "$log" | sed -n "s/.*SPEECH OUTPUT: \\('.*'\\){'established'.*/    \\1/p" || true
    spoken_from=$lines
}

if [ -n "$clip" ]; then
    case $clip in
    *.png) xclip -selection clipboard -t image/png -i "$clip" ;;
    *) xclip -selection clipboard -i "$clip" ;;
    esac
fi
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" &
app=$!
keep "$app"
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$app" --name '^Tilvarn$' | head -1)
[ -n "$window" ] || fail "no window"
xdotool windowfocus --sync "$window"
echo "start:"
said
for key in "$@"; do
    echo "$key:"
    case $key in
    type:*) xdotool type --delay 50 "${key#type:}" ;;
    *) xdotool key "$key" ;;
    esac
    said
done
