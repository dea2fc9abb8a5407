#!/bin/sh
# Runs each fuzz target for a few seconds from its committed seeds. A crash, a
# sanitizer report, a hang (one input over 5 s) or a failed output check ends
# the run with an error; the input that did it is left in the build folder.
# Usage: tests/fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]
set -e
build="$1"
seconds="${2:-10}"
here="$(cd "$(dirname "$0")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
rm -f "$build"/crash-* "$build"/timeout-* "$build"/oom-* "$build"/leak-*
for target in fuzz_numtext fuzz_pages fuzz_exact fuzz_panels fuzz_manifest fuzz_banner_html; do
    work="$build/work/$target"
    rm -rf "$work" && mkdir -p "$work"
    echo "== $target (${seconds}s)"
    status=0
    (cd "$build" && "./$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$build/" "$work" "$here/corpus/$target") >"$build/$target.log" 2>&1 ||
        status=$?
    grep -E "DONE|stat::number_of_executed_units|SUMMARY|fuzz check failed|ERROR" "$build/$target.log" || true
    if [ "$status" -ne 0 ]; then
        echo "$target failed (status $status); its log is $build/$target.log, the input is left in $build" >&2
        exit 1
    fi
done
echo "fuzz smoke passed"
