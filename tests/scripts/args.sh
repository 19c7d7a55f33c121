#!/usr/bin/env bash
# The scripts' arguments, checked before anything is installed or built: --help and -h print the
# usage on stdout and exit 0, a wrong argument is refused with exit 2, and neither builds. The
# scripts run in a copy of theirs with no build, beside stubs of the build and install tools that
# note each call: a script that got past its check reaches one at once.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

TMP="$(mktemp -d /tmp/tarvix-args.XXXXXX)"
trap 'rm -rf "$TMP"' EXIT
TREE="$TMP/tree"
mkdir -p "$TREE/tests/e2e" "$TREE/bench"
cp -r "$ROOT/scripts" "$TREE/"
cp "$ROOT"/tests/e2e/*.sh "$ROOT/tests/e2e/Scenarios.cpp" "$TREE/tests/e2e/"
cp "$ROOT"/bench/*.sh "$TREE/bench/"

STUBS="$TMP/stubs"
CALLS="$TMP/calls"
mkdir -p "$STUBS"
for tool in cmake make apt-get dpkg dpkg-query sudo wine wineboot wineserver Xvfb clang++ \
    xdotool ctest; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 97\n' "$tool" "$CALLS" >"$STUBS/$tool"
    chmod +x "$STUBS/$tool"
done

SCRIPTS=(scripts/bench scripts/build scripts/demo scripts/fuzz scripts/soak scripts/test
         tests/e2e/run.sh)
for bench in "$ROOT"/bench/*.sh; do SCRIPTS+=("bench/${bench##*/}"); done

# script | arguments | exit status: 0 usage, 2 refused; other cases are accepted arguments,
# whose status is the first stub's (97) or run.sh's with no exes (1).
CASES=()
for script in "${SCRIPTS[@]}"; do
    CASES+=("$script|--help|0" "$script|-h|0" "$script|--bogus|2" "$script|extra|2")
done
CASES+=(
    "scripts/fuzz|0|2"
    "scripts/fuzz|-3|2"
    "scripts/fuzz|3s|2"
    "scripts/fuzz|3 4|2"
    "scripts/fuzz|3|97"
    "scripts/fuzz|08|97"
    "scripts/soak|0|2"
    "scripts/soak|ten|2"
    "scripts/soak|1|97"
    "tests/e2e/run.sh|--only=|2"
    "tests/e2e/run.sh|--only=nosuch|2"
    "tests/e2e/run.sh|--only=,|2"
    "tests/e2e/run.sh|--list --bogus|2"
    "tests/e2e/run.sh|--list|0"
    "tests/e2e/run.sh|--only=about|1"
)

failures=0
failed=false
fail() {
    echo "FAIL $1 $2: $3"
    failed=true
}

for case in "${CASES[@]}"; do
    IFS='|' read -r script args want <<<"$case"
    read -ra argv <<<"$args"
    rm -f "$CALLS"
    failed=false
    # The stubs first on PATH; unset what would send a run elsewhere.
    env -u TARVIX_BIN -u TARVIX_WIN32_BUILD PATH="$STUBS:$PATH" \
        timeout 20 bash "$TREE/$script" "${argv[@]}" >"$TMP/out" 2>"$TMP/err" </dev/null
    got=$?
    if [ "$got" != "$want" ]; then
        fail "$script" "$args" "exit $got, not $want; stderr: $(head -3 "$TMP/err")"
    fi
    for made in build dist out; do
        [ -e "$TREE/$made" ] && fail "$script" "$args" "made $made/" && rm -rf "${TREE:?}/$made"
    done
    case "$got.$want" in
        0.0)
            [ -s "$CALLS" ] && fail "$script" "$args" "ran $(head -1 "$CALLS")"
            [ -s "$TMP/err" ] && fail "$script" "$args" "wrote to stderr: $(head -1 "$TMP/err")"
            if [ "${argv[0]}" = --list ]; then
                [ -s "$TMP/out" ] || fail "$script" "$args" "listed nothing"
            else
                head -1 "$TMP/out" | grep -q "^Usage: $script " ||
                    fail "$script" "$args" "first line '$(head -1 "$TMP/out")' is not its usage"
            fi
            ;;
        2.2)
            [ -s "$CALLS" ] && fail "$script" "$args" "ran $(head -1 "$CALLS")"
            [ -s "$TMP/out" ] && fail "$script" "$args" "wrote to stdout: $(head -1 "$TMP/out")"
            head -1 "$TMP/err" | grep -q "^$script: " ||
                fail "$script" "$args" "first stderr line '$(head -1 "$TMP/err")' does not name it"
            sed -n 2p "$TMP/err" | grep -q "^Usage: $script " ||
                fail "$script" "$args" "no usage after the message on stderr"
            ;;
    esac
    $failed && failures=$((failures + 1))
done

echo "${#CASES[@]} cases, $failures failed"
[ "$failures" -eq 0 ]
