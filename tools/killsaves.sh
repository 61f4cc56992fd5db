#!/usr/bin/env bash
# Kills the game at random moments while it saves, N times (default 300), and checks every
# file after each kill: the next start must read the preferences and the race save without
# setting anything aside, both must hold the last wallet the game said it saved (or the one
# it was writing), and no temporary may be left once that start is over.
#
#   bash tools/killsaves.sh [N]        (SKIDPATROL=path/to/skidpatrol to test another build)
#
# Prints the counts and exits non-zero when any check failed.
set -uo pipefail
cd "$(dirname "$0")/.."
N=${1:-300}
EXE=${SKIDPATROL:-build/bin/skidpatrol}
[ -x "$EXE" ] || { echo "build the game first: $EXE" >&2; exit 2; }
work=$(mktemp -d /tmp/sp-killsaves-XXXXXX)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"

kills=0 midwrite=0 removed=0 aside=0 unreadable=0 lost=0 stale=0 failed=0
RANDOM=${KILLSAVES_SEED:-14}

# What a start reads: "start coins=C race=R ..." (C is -1 before the first save).
start_line() { "$EXE" --headless --demo savechurn --frames 0 --seed "$1" --data-dir "$data" 2>&1; }
value_of() { sed -n "s/.*$1=\(-\?[0-9]*\).*/\1/p"; }
first=$(start_line 0 | grep '^start ')
prevc=$(value_of coins <<<"$first")
prevr=$(value_of race <<<"$first")
for ((i = 1; i <= N; i++)); do
    "$EXE" --headless --demo savechurn --seed "$i" --data-dir "$data" >"$work/run.out" 2>/dev/null &
    pid=$!
    # 5 to 400 ms: some kills land in start-up, most in the middle of the writes.
    sleep "$(printf '0.%03d' $((5 + RANDOM % 395)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    kills=$((kills + 1))
    saved=$(grep '^saved ' "$work/run.out" | tail -n 1 | cut -d' ' -f2)
    # Each file must hold at least what the game last said both hold (or, when it said
    # nothing this time, what it held before), and at most the value being written then.
    if [ -n "$saved" ]; then
        lowc=$saved lowr=$saved high=$((saved + 1))
    else
        lowc=$prevc lowr=$prevr high=$(( (prevc > prevr ? prevc : prevr) + 1 ))
    fi
    if ls "$data" | grep -qE '\.tmp[.-][0-9]+$'; then midwrite=$((midwrite + 1)); fi

    # The check: a new start on the same folder.
    check=$(start_line "$i")
    line=$(grep '^start ' <<<"$check")
    coins=$(value_of coins <<<"$line")
    race=$(value_of race <<<"$line")
    n=$(grep -c 'left by a game that was stopped while saving' <<<"$check")
    removed=$((removed + n))
    bad=0
    if [ -z "$line" ]; then failed=$((failed + 1)); bad=1; fi
    if ls "$data" | grep -q '\.corrupt-'; then aside=$((aside + 1)); bad=1; fi
    if grep -qE 'cannot be read|unreadable|without saving' <<<"$check"; then unreadable=$((unreadable + 1)); bad=1; fi
    if [ -n "$line" ] && { [ "$coins" -lt "$lowc" ] || [ "$race" -lt "$lowr" ] ||
        [ "$coins" -gt "$high" ] || [ "$race" -gt "$high" ]; }; then
        lost=$((lost + 1)); bad=1
    fi
    if ls "$data" | grep -qE '\.tmp[.-][0-9]+$'; then stale=$((stale + 1)); bad=1; fi
    if [ "$bad" = 1 ]; then
        echo "kill $i: said saved=${saved:-nothing}, next start read coins=$coins race=$race" >&2
        ls -la "$data" >&2
        rm -f "$data"/*.corrupt-*
    fi
    prevc=${coins:-$prevc} prevr=${race:-$prevr}
done

echo "killsaves: $kills kills, $midwrite left a temporary (killed while writing), $removed temporaries removed at the next start"
echo "killsaves: $aside starts set a file aside, $unreadable starts could not read a file, $lost lost or invented coins, $stale left a temporary behind, $failed did not start"
echo "killsaves: wallet at the end: coins $prevc, race save $prevr"
[ $((aside + unreadable + lost + stale + failed)) -eq 0 ]
