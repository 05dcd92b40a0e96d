#!/usr/bin/env bash
# Every program and library the build made must find its libraries without
# searching the current directory: no empty and no relative entry in a RUNPATH
# or RPATH. ($ORIGIN entries are relative to the file itself, so they pass.)
#   check-runpath.sh DIR
set -euo pipefail
dir=$1

checked=0 bad=0
while IFS= read -r -d '' f; do
    dynamic=$(readelf -d "$f" 2>/dev/null) || continue # not ELF
    checked=$((checked + 1))
    while IFS= read -r path; do
        IFS=: read -r -a entries <<<"$path:" # the extra colon keeps a trailing empty entry
        for e in "${entries[@]}"; do
            case "$e" in
            /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
            *)
                echo "$f: search path [$path] has the entry '$e'"
                bad=$((bad + 1))
                break
                ;;
            esac
        done
    done < <(sed -n 's/.*Library r\(un\)\{0,1\}path: \[\(.*\)\]$/\2/p' <<<"$dynamic")
done < <(find "$dir" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -not -path '*/CMakeFiles/*' -print0)

echo "$checked ELF files checked"
[ "$checked" -gt 0 ] || { echo "FAIL: no ELF files under $dir"; exit 1; }
[ "$bad" -eq 0 ] || { echo "FAIL: $bad search paths with empty or relative entries"; exit 1; }
