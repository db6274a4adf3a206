#!/bin/sh
# Runs the WAV reader's fuzzer for a bounded time: run_wav_fuzz.sh FUZZER
# SECONDS WORK SEEDS [MORE_SEEDS...]. New inputs go to WORK; seed folders
# that do not exist (yet) are left out.
set -e
fuzzer=$1
seconds=$2
work=$3
shift 3
mkdir -p "$work"
dirs="$work"
for d in "$@"; do
    if [ -d "$d" ]; then dirs="$dirs $d"; fi
done
# shellcheck disable=SC2086
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
    -artifact_prefix="$work/../" $dirs
