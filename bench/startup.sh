#!/bin/sh
# Start-up benchmark. For Tallora and a bare Qt Widgets window with a similar
# number of controls, run in turn (one round of each, then the next round):
#   - wall time from process start to the window being mapped,
#   - CPU time the process had used when it was mapped (all threads, user and
#     system: steadier than wall time on a busy machine),
#   - resident memory one second after the map.
# Prints medians with the spread (min-max) and Tallora's ratios to the bare
# window. Then the idle probe (below): Tallora with the lifespan countdown
# running, against two references on the bare window.
# Usage: bench/startup.sh [BUILD_DIR] [ROUNDS]   (needs Xvfb; xdotool for the idle probe)
# IDLE_SECONDS=0 skips the idle probe; IDLE_ROUNDS (default 3) sets its rounds;
# IDLE_WARMUP (default 3) is how long each program runs before its probe (in
# the countdown's first minute each digit is also drawn at each of its places
# for the first time).
set -e
BUILD=${1:-build}
ROUNDS=${2:-9}
IDLE_SECONDS=${IDLE_SECONDS:-30}
IDLE_WARMUP=${IDLE_WARMUP:-3}
IDLE_ROUNDS=${IDLE_ROUNDS:-3}
BIN=$(cd "$BUILD/bin" && pwd)
for f in tallora bench_bare_window bench_mapwait; do
    [ -x "$BIN/$f" ] || { echo "missing $BIN/$f: build first (make test or cmake --build $BUILD)"; exit 1; }
done

DISP=:$(( 150 + $$ % 50 ))
Xvfb "$DISP" -screen 0 1024x768x24 >/dev/null 2>&1 &
XVFB=$!
HOME_DIR=$(mktemp -d)
out=$(mktemp)
idle=$(mktemp)
trap 'kill $XVFB 2>/dev/null; rm -rf "$out" "$idle" "$HOME_DIR"' EXIT
sleep 1
export DISPLAY=$DISP

i=0
while [ $i -lt "$ROUNDS" ]; do
    printf 'tallora %s\n' "$(HOME=$HOME_DIR "$BIN/bench_mapwait" "$BIN/tallora")" >>"$out"
    printf 'bare %s\n' "$("$BIN/bench_mapwait" "$BIN/bench_bare_window")" >>"$out"
    i=$((i + 1))
done

# stat FILE NAME COLUMN: "median min max" of that column for that program.
stat() {
    awk -v n="$2" -v c="$3" '$1==n{print $c}' "$1" | sort -n |
        awk '{a[NR]=$1} END {m=(NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2); print m, a[1], a[NR]}'
}
row() {  # label, "median min max", divisor
    echo "$2" | awk -v l="$1" -v d="$3" '{printf "  %-16s %9.1f   (%.1f-%.1f)\n", l, $1/d, $2/d, $3/d}'
}
med() { echo "$1" | awk '{print $1}'; }

tw=$(stat "$out" tallora 2); bw=$(stat "$out" bare 2)
tc=$(stat "$out" tallora 3); bc=$(stat "$out" bare 3)
tm=$(stat "$out" tallora 4); bm=$(stat "$out" bare 4)

echo "rounds: $ROUNDS, interleaved; medians (min-max)"
echo "wall time to map (ms)"
row tallora "$tw" 1
row "bare Qt window" "$bw" 1
echo "CPU time to map (ms)"
row tallora "$tc" 1
row "bare Qt window" "$bc" 1
echo "resident memory (MiB)"
row tallora "$tm" 1024
row "bare Qt window" "$bm" 1024
awk -v a="$(med "$tw")" -v b="$(med "$bw")" -v c="$(med "$tc")" -v d="$(med "$bc")" \
    -v e="$(med "$tm")" -v f="$(med "$bm")" \
    'BEGIN{printf "tallora / bare: wall %.2f x, CPU %.2f x, memory %+.1f MiB\n", a/b, c/d, (e-f)/1024}'

[ "$IDLE_SECONDS" -gt 0 ] || exit 0
command -v xdotool >/dev/null || { echo "idle probe: xdotool missing, skipped"; exit 0; }

# Idle probe, IDLE_ROUNDS rounds (default 3), interleaved: Tallora with the
# lifespan countdown running, and two references on the bare window: a
# one-second timer that does nothing (the least a wake-up a second costs) and
# a label given the time as its new text every second (the least a Qt window
# with a live one-second line costs). Each is measured over IDLE_SECONDS after
# IDLE_WARMUP: CPU share (all threads, from the scheduler's run time),
# wake-ups and preemptions per second (see switches). The references run
# with shared-memory drawing off, as Tallora sets it for itself.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s+=$1} END {print s}'; }
# switches PID KIND: context switches of all threads; "voluntary" ones are
# wake-ups (a thread slept and was woken), "nonvoluntary" ones preemptions
# (a running thread was put aside, such as for the display server that a
# write to it had just woken on the same core).
switches() {
    cat /proc/"$1"/task/*/status |
        awk -v k="^$2_ctxt_switches:" '$0 ~ k {s+=$2} END {print s}'
}
# probe NAME PID: one line "NAME cpu% wake-ups/s preemptions/s" after the warm-up.
probe() {
    sleep "$IDLE_WARMUP"
    c0=$(cpu_ns "$2"); s0=$(switches "$2" voluntary); p0=$(switches "$2" nonvoluntary)
    sleep "$IDLE_SECONDS"
    c1=$(cpu_ns "$2"); s1=$(switches "$2" voluntary); p1=$(switches "$2" nonvoluntary)
    kill "$2" 2>/dev/null || true
    wait "$2" 2>/dev/null || true
    awk -v n="$1" -v c="$((c1 - c0))" -v s="$((s1 - s0))" -v p="$((p1 - p0))" -v t="$IDLE_SECONDS" \
        'BEGIN{printf "%s %.4f %.3f %.3f\n", n, c/(t*1e7), s/t, p/t}' >>"$idle"
}
i=0
while [ $i -lt "$IDLE_ROUNDS" ]; do
    # Tallora: its tab, then the forward button on each sub-page and 完成.
    HOME=$HOME_DIR "$BIN/tallora" 2>/dev/null &
    PID=$!
    WID=$(xdotool search --sync --name "^Tallora Ver" | head -1)
    sleep 1
    xdotool mousemove --window "$WID" 60 446 click 1      # the tab 寿命计算
    sleep 0.3
    for _ in 1 2 3 4 5; do                                 # 下一页 x4, then 完成
        xdotool mousemove --window "$WID" 625 499 click 1
        sleep 0.3
    done
    xdotool mousemove --window "$WID" 5 300              # the pointer rests on the window frame
    probe tallora "$PID"
    for ref in tick clock; do
        QT_XCB_NO_MITSHM=1 "$BIN/bench_bare_window" --$ref 2>/dev/null &
        PID=$!
        xdotool search --sync --name "^bare window$" >/dev/null
        sleep 1
        probe "$ref" "$PID"
    done
    i=$((i + 1))
done

# irows COLUMN UNIT: that column's median (min-max) for each program.
irows() {
    for p in "tallora:tallora, countdown running" "tick:bare window, empty 1 s timer" \
        "clock:bare window, 1 s clock label"; do
        stat "$idle" "${p%%:*}" "$1" |
            awk -v l="${p#*:}" -v u="$2" '{printf "  %-28s %8.3f %s (%.3f-%.3f)\n", l, $1, u, $2, $3}'
    done
}
echo "idle: $IDLE_ROUNDS rounds of $IDLE_SECONDS s after $IDLE_WARMUP s, interleaved; medians (min-max)"
echo "CPU share of a core"
irows 2 %
echo "wake-ups per second"
irows 3 /s
echo "preemptions per second (not wake-ups: counted apart)"
irows 4 /s
awk -v a="$(med "$(stat "$idle" tallora 2)")" -v b="$(med "$(stat "$idle" clock 2)")" \
    -v c="$(med "$(stat "$idle" tallora 3)")" -v d="$(med "$(stat "$idle" clock 3)")" \
    'BEGIN{printf "tallora / bare clock label: CPU %.2f x, wake-ups %.2f x\n", a/b, c/d}'
