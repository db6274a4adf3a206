#!/bin/sh
# Runs one fuzzer for a bounded time: run_fuzz.sh FUZZER SECONDS MAX_LEN WORK
# SEEDS [MORE_SEEDS...]. New inputs go to WORK; seed folders that do not
# exist (yet) are left out.
set -e
fuzzer=$1
seconds=$2
max_len=$3
work=$4
shift 4
mkdir -p "$work"
dirs="$work"
for d in "$@"; do
    if [ -d "$d" ]; then dirs="$dirs $d"; fi
done
# A request for more memory than the limit is an input the loader must
# refuse, not a crash of the fuzzer.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_may_return_null=1"
# shellcheck disable=SC2086
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -max_len="$max_len" -artifact_prefix="$work/../" $dirs
