#!/usr/bin/env bash
# Regenerates the pictures of the game's screens in docs/screens/.
#
#   tools/screens.sh [--out DIR] [--sniper BIN] [--window WxH] [--density D] [--size WxH] [NAME...]
#
# Each NAME is a screen: tests/scenarios/screen_NAME.json plays the game to it, and the picture is
# saved as DIR/NAME.png (DIR defaults to docs/screens). Without names, every screen_*.json is used.
# The scenario brings the game to the moment to show; the picture is taken as it ends. The game
# draws as on a 19.5:9 phone, 2340x1080 at 2.625 pixels per dp (--window, --density), and the
# picture is shrunk to --size (1170x540 unless told otherwise).
#
# The game runs in a hidden window: on the display in DISPLAY, else under a virtual X server
# (xvfb-run), else with SDL's off-screen driver. BIN defaults to the newest of build/release and
# build/debug.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/docs/screens"
sniper=""
window="2340x1080"
density="2.625"
size="1170x540"
names=()
while (($#)); do
    case "$1" in
        --out) out="$2"; shift 2 ;;
        --sniper) sniper="$2"; shift 2 ;;
        --size) size="$2"; shift 2 ;;
        --window) window="$2"; shift 2 ;;
        --density) density="$2"; shift 2 ;;
        -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "screens.sh: unknown option $1" >&2; exit 2 ;;
        *) names+=("$1"); shift ;;
    esac
done

if [[ -z "$sniper" ]]; then
    for b in "$root/build/release/app/sniper" "$root/build/debug/app/sniper"; do
        if [[ -x "$b" && ( -z "$sniper" || "$b" -nt "$sniper" ) ]]; then sniper="$b"; fi
    done
fi
if [[ -z "$sniper" || ! -x "$sniper" ]]; then
    echo "screens.sh: no sniper binary (build first, or give --sniper BIN)" >&2
    exit 2
fi

if ((${#names[@]} == 0)); then
    for f in "$root"/tests/scenarios/screen_*.json; do
        [[ -e "$f" ]] || continue
        n="$(basename "$f" .json)"
        names+=("${n#screen_}")
    done
fi
for n in "${names[@]}"; do
    if [[ ! -f "$root/tests/scenarios/screen_$n.json" ]]; then
        echo "screens.sh: no scenario tests/scenarios/screen_$n.json" >&2
        exit 2
    fi
done

# Without a display, run this script again inside a virtual X server. The inner run notes that it
# started and, at its end, its own status: xvfb-run reports its own clean-up trouble in its exit
# status, and a server that never came up (xvfb-run -a can lose a race for a display number to
# another server starting at the same moment) is tried again.
if [[ -z "${DISPLAY:-}" && -z "${SCREENS_INNER:-}" ]] && command -v xvfb-run > /dev/null; then
    started="$(mktemp)"
    trap 'rm -f "$started"' EXIT
    args=(--out "$out" --sniper "$sniper" --window "$window" --density "$density" --size "$size" "${names[@]}")
    for attempt in 1 2 3; do
        rm -f "$started"
        rc=0
        SCREENS_INNER="$started" xvfb-run -a -s "-screen 0 2560x1600x24" \
            bash "$0" "${args[@]}" || rc=$?
        if [[ -s "$started" ]]; then exit "$(cat "$started")"; fi
        if [[ -e "$started" ]]; then exit "$((rc ? rc : 1))"; fi
        echo "screens.sh: the virtual X server did not start (attempt $attempt)" >&2
        sleep 1
    done
    exit 1
fi
if [[ -n "${SCREENS_INNER:-}" ]]; then : > "$SCREENS_INNER"; fi
if [[ -z "${DISPLAY:-}" ]]; then
    echo "screens.sh: no display and no xvfb-run; trying SDL's off-screen driver" >&2
fi

mkdir -p "$out"
failed=0
for n in "${names[@]}"; do
    log="$(mktemp)"
    data="$(mktemp -d)"
    # A fresh save each time. Sanitizer builds would count the GL driver's allocations as leaks.
    if ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" "$sniper" --data-dir "$data" --screenshot "$out/$n.png" \
        --after 0 --window "$window" --density "$density" --size "$size" --scenario "$root/tests/scenarios/screen_$n.json" > "$log" 2>&1; then
        echo "$out/$n.png ($(stat -c %s "$out/$n.png") bytes)"
    else
        echo "screens.sh: $n failed; the game said:" >&2
        tail -n 20 "$log" >&2
        failed=1
    fi
    rm -rf "$log" "$data"
done
if [[ -n "${SCREENS_INNER:-}" ]]; then echo "$failed" > "$SCREENS_INNER"; fi
exit "$failed"
