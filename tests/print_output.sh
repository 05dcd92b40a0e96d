#!/usr/bin/env bash
# -o, one row per kind of target: what the command says, its exit status, and
# what the target is afterwards. Every node is made here, in a private
# directory; nothing is aimed at the machine's own devices.
# Usage: tests/print_output.sh path/to/tilvarn
set -uo pipefail
binary=$1

work=$(mktemp -d)
reader=
trap '[ -z "$reader" ] || kill "$reader" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
umask 022
failures=0
tile='1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16'
lines='.db $01, $03, $05, $07, $09, $0B, $0D, $0F
.db $02, $04, $06, $08, $0A, $0C, $0E, $10'

fail() {
    failures=$((failures + 1))
    echo "FAIL $*"
}

# row NAME STATUS STDERR TARGET AFTER: prints the tile to TARGET; AFTER is
# what `stat -c '%F %a'` says of TARGET afterwards (through a link for
# "link:NAME", of the link itself otherwise).
row() {
    local name=$1 status=$2 err=$3 target=$4 after=$5
    local got said
    printf '%s' "$tile" | timeout -k 2 10 env -i PATH="$PATH" LC_ALL=C.UTF-8 \
        "$binary" --print z80 -o "$target" 2>stderr
    got=$?
    said=$(stat -c '%F %a' "$target" 2>&1)
    local problems=()
    [ "$got" -eq "$status" ] || problems+=("exit status $got, expected $status")
    [ "$(cat stderr)" = "$err" ] || problems+=("said '$(cat stderr)'")
    [ "$said" = "$after" ] || problems+=("afterwards $said, expected $after")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok   $name"
    else
        fail "$name: $(IFS=';'; echo "${problems[*]}")"
    fi
}

# A regular file, rewritten whole, keeps its permission bits but not setuid,
# setgid or sticky.
printf 'old' >kept.s && chmod 640 kept.s
printf 'old' >setuid.s && chmod 6755 setuid.s
printf 'old' >sticky.s && chmod 1644 sticky.s
printf 'old' >readonly.s && chmod 444 readonly.s
printf 'old' >target.s && chmod 600 target.s && ln -s target.s link.s
ln -s missing.s dangling.s
mkdir folder
mkfifo fifo

#   name                          status stderr                                                       target      after
row "a new file"                  0 ""                                                                new.s       "regular file 644"
row "a file of mode 640"          0 ""                                                                kept.s      "regular file 640"
row "a setuid, setgid file"       0 ""                                                                setuid.s    "regular file 755"
row "a sticky file"               0 ""                                                                sticky.s    "regular file 644"
row "a read-only file"            1 "tilvarn: cannot write 'readonly.s': Permission denied"          readonly.s  "regular file 444"
row "a link to a file"            0 ""                                                                link.s      "symbolic link 777"
row "a dangling link"             1 "tilvarn: cannot write 'dangling.s': No such file or directory"  dangling.s  "symbolic link 777"
row "a folder"                    1 "tilvarn: cannot write 'folder': Is a directory"                 folder      "directory 755"

# What was written is the whole tile, and what was refused is as it was.
[ "$(cat new.s)" = "$lines" ] || fail "new.s holds $(cat new.s)"
[ "$(cat target.s)" = "$lines" ] && [ "$(stat -c %a target.s)" = 600 ] || fail "the link's target holds $(cat target.s)"
[ "$(cat setuid.s)" = "$lines" ] || fail "setuid.s holds $(cat setuid.s)"
[ "$(cat readonly.s)" = old ] || fail "readonly.s was written"

# A FIFO is written into as the shell would, never replaced: its reader gets
# the lines.
cat fifo >from-fifo &
reader=$!
row "a FIFO"                      0 ""                                                                fifo        "fifo 644"
wait "$reader"
reader=
[ "$(cat from-fifo)" = "$lines" ] || fail "the FIFO's reader got $(cat from-fifo)"

# Devices of our own, when this system lets us make them.
if mknod null c 1 3 2>/dev/null && mknod full c 1 7 2>/dev/null; then
    chmod 666 null full
    row "a null device"           0 ""                                                                null        "character special file 666"
    row "a full device"           1 "tilvarn: cannot write 'full': No space left on device"           full        "character special file 666"
    chmod 444 null
    row "a read-only device"      1 "tilvarn: cannot write 'null': Permission denied"                 null        "character special file 444"
else
    echo "skip devices: mknod is not allowed here"
fi

# Nothing is left beside them: a temporary file is renamed or removed.
left=$(find . -name '*.??????' | tr '\n' ' ')
[ -z "$left" ] || fail "left behind: $left"

echo "$failures failed"
[ "$failures" -eq 0 ]
