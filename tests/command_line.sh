#!/usr/bin/env bash
# The command line and a missing display, one row per case: the real binary
# in a clean environment, its exit status, standard output and standard error.
# Usage: tests/command_line.sh path/to/tilvarn VERSION
set -uo pipefail
binary=$1
version=$2

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
failures=0

# row NAME STATUS STDOUT STDERR [VAR=value ...] -- [ARGUMENT ...]
# STDOUT and STDERR are extended regular expressions for the whole output;
# an empty one means no output at all. A non-empty STDERR must be one line,
# unless EARLIER=RE is given: then STDERR is the last line and some line
# before it matches RE. STDOUT=closed or STDOUT=FILE runs the program with
# its standard output closed or sent to FILE.
# No display server runs here: DISPLAY is unset unless a row sets it, and a
# row that would open a window fails to start.
row() {
    local name=$1 status=$2 out_re=$3 err_re=$4
    shift 4
    local vars=() stdout='' earlier=''
    while [ "$1" != -- ]; do
        case $1 in
        STDOUT=*) stdout=${1#STDOUT=} ;;
        EARLIER=*) earlier=${1#EARLIER=} ;;
        *) vars+=("$1") ;;
        esac
        shift
    done
    shift
    local out err got
    # A row that opens a window after all would wait for ever: end it.
    run() {
        timeout -k 2 10 env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" LC_ALL=C.UTF-8 \
            "${vars[@]}" "$binary" "$@" 2>"$runtime/stderr"
    }
    case $stdout in
    '') out=$(run "$@") ;;
    closed) out=$(run "$@" >&-) ;;
    *) out=$(run "$@" >"$stdout") ;;
    esac
    got=$?
    err=$(cat "$runtime/stderr")
    local problems=()
    [ "$got" -ne 124 ] || problems+=("still running after 10 s")
    [ "$got" -eq "$status" ] || problems+=("exit status $got, expected $status")
    if [ -z "$out_re" ]; then
        [ -z "$out" ] || problems+=("unexpected standard output")
    else
        printf %s "$out" | grep -Ezq "^($out_re)$" || problems+=("standard output does not match /$out_re/")
    fi
    if [ -z "$err_re" ]; then
        [ -z "$err" ] || problems+=("unexpected standard error")
    elif [ -z "$earlier" ]; then
        [ "$(wc -l <<<"$err")" -eq 1 ] || problems+=("standard error is not one line")
        grep -Eq "^($err_re)$" <<<"$err" || problems+=("standard error does not match /$err_re/")
    else
        tail -n 1 <<<"$err" | grep -Eq "^($err_re)$" ||
            problems+=("the last line of standard error does not match /$err_re/")
        head -n -1 <<<"$err" | grep -Eq "$earlier" ||
            problems+=("no earlier line of standard error matches /$earlier/")
    fi
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok   $name"
    else
        failures=$((failures + 1))
        echo "FAIL $name: $(IFS=';'; echo "${problems[*]}")"
        printf '  stdout: %s\n' "$out"
        printf '  stderr: %s\n' "$err"
    fi
}

usage='Usage: tilvarn .*--help.*--version.*'
version_line="tilvarn ${version//./\\.}"
unknown="tilvarn: .*'%s'.*--help.*"
no_display='tilvarn: no display could be opened: .*'

#   name                            status stdout          stderr
row "--help without a display"      0 "$usage"             "" -- --help
row "-h without a display"          0 "$usage"             "" -- -h
row "--version without a display"   0 "$version_line"      "" -- --version
row "--help, display unreachable"   0 "$usage"             "" DISPLAY=:987 -- --help
row "--version, display unreachable" 0 "$version_line"     "" DISPLAY=:987 -- --version
row "unknown option"                2 "" "$(printf "$unknown" --frobnicate)" -- --frobnicate
row "stray argument"                2 "" "$(printf "$unknown" sprite.txt)" -- sprite.txt
row "unknown after a Qt option"     2 "" "$(printf "$unknown" -x)" -- -platform offscreen -x
row "unknown option escaped"      2 "" "tilvarn: unknown argument '--x\\\\u001B\\[2J\\\\u202E'; see 'tilvarn --help'" -- $'--x\e[2J\u202e'
row "Qt option without its value"   2 "" "tilvarn: .*'-platform'.*--help.*" -- -platform
row "no DISPLAY"                    1 "" "$no_display.*DISPLAY.*" --
row "unreachable DISPLAY"           1 "" "$no_display.*:987.*" DISPLAY=:987 --
row "unreachable -display"          1 "" "$no_display.*:986.*" DISPLAY=:987 -- -display :986
row "platform plugin that is missing" 1 "" "$no_display.*nonesuch.*" -- -platform nonesuch
row "unreachable Wayland display"   1 "" "$no_display.*Wayland.*gone-1.*" \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=gone-1 --
row "Wayland session, no display"   1 "" "$no_display.*Wayland.*DISPLAY.*" XDG_SESSION_TYPE=wayland --

# Output that cannot be written is an error, with the reason.
full='tilvarn: write error: No space left on device'
closed='tilvarn: write error: Bad file descriptor'
row "--help to a full disk"         1 "" "$full"              STDOUT=/dev/full -- --help
row "--version to a full disk"      1 "" "$full"              STDOUT=/dev/full -- --version
row "--help, output closed"         1 "" "$closed"            STDOUT=closed -- --help
row "--version, output closed"      1 "" "$closed"            STDOUT=closed -- --version

# Qt reads "-option=value" only for -style, -stylesheet and -qmljsdebugger;
# any other would be left unread, and the program would run without it.
joined="tilvarn: unknown argument '%s' \\(Qt takes '%s'\\).*--help.*"
row "-platform=NAME"                2 "" "$(printf "$joined" -platform=offscreen '-platform offscreen')" \
    -- -platform=offscreen
row "--display=NAME"                2 "" "$(printf "$joined" --display=:3 '--display :3')" \
    DISPLAY=:987 -- --display=:3
row "-style=NAME is Qt's"           1 "" "$no_display.*:987.*" DISPLAY=:987 -- -style=fusion
row "the last -display counts"      1 "" "$no_display.*\":986\".*" \
    DISPLAY=:987 -- -display :985 -display :986

# Whoever turned on Qt's own diagnostics gets the messages held back, then
# the one line.
row "QT_DEBUG_PLUGINS"              1 "" "$no_display.*:987.*" \
    QT_DEBUG_PLUGINS=1 DISPLAY=:987 EARLIER='^qt\.qpa\.xcb: could not connect' --
row "QT_LOGGING_RULES"              1 "" "$no_display.*:987.*" \
    'QT_LOGGING_RULES=qt.qpa.*=true' DISPLAY=:987 EARLIER='^qt\.qpa\.plugin: .*xcb' --

echo "$failures failed"
[ "$failures" -eq 0 ]
