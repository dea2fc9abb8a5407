#!/bin/sh
# Start-up benchmark: time from process start to the window being mapped, and
# resident memory one second later, for Tallora and for a bare Qt Widgets
# window with a similar number of controls, alternating in one run.
# Usage: bench/startup.sh [BUILD_DIR] [ROUNDS]   (needs Xvfb)
set -e
BUILD=${1:-build}
ROUNDS=${2:-9}
BIN=$(cd "$BUILD/bin" && pwd)
for f in tallora bench_bare_window bench_mapwait; do
    [ -x "$BIN/$f" ] || { echo "missing $BIN/$f: build first (make test or cmake --build $BUILD)"; exit 1; }
done

DISP=:$(( 150 + $$ % 50 ))
Xvfb "$DISP" -screen 0 1024x768x24 >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null' EXIT
sleep 1
export DISPLAY=$DISP
HOME_DIR=$(mktemp -d)

out=$(mktemp)
i=0
while [ $i -lt "$ROUNDS" ]; do
    printf 'tallora %s\n' "$(HOME=$HOME_DIR "$BIN/bench_mapwait" "$BIN/tallora")" >>"$out"
    printf 'bare %s\n' "$("$BIN/bench_mapwait" "$BIN/bench_bare_window")" >>"$out"
    i=$((i + 1))
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
t_ms=$(awk '$1=="tallora"{print $2}' "$out" | median)
b_ms=$(awk '$1=="bare"{print $2}' "$out" | median)
t_kb=$(awk '$1=="tallora"{print $3}' "$out" | median)
b_kb=$(awk '$1=="bare"{print $3}' "$out" | median)
rm -rf "$out" "$HOME_DIR"

echo "rounds: $ROUNDS (medians)"
echo "                 mapped (ms)   resident (MiB)"
awk -v a="$t_ms" -v b="$t_kb" 'BEGIN{printf "tallora          %8.1f      %8.1f\n", a, b/1024}'
awk -v a="$b_ms" -v b="$b_kb" 'BEGIN{printf "bare Qt window   %8.1f      %8.1f\n", a, b/1024}'
awk -v a="$t_ms" -v b="$b_ms" -v c="$t_kb" -v d="$b_kb" \
    'BEGIN{printf "ratio of time: %.2f x   memory above the bare window: %+.1f MiB\n", a/b, (c-d)/1024}'
