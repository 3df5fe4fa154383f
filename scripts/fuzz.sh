#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under the sanitizers and runs each for a bounded
# time (seconds, first argument). Seeds are in fuzz/corpus/<name>/; what the fuzzer finds is
# kept between runs in build-fuzz/corpus/<name>/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVEL_FUZZ=ON -DTARVEL_SANITIZE=ON -DTARVEL_BENCH=OFF -DTARVEL_GUI=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_all
shopt -s nullglob
for exe in build-fuzz/bin/fuzz_*; do
  name=${exe##*/fuzz_}
  work=build-fuzz/corpus/$name
  mkdir -p "$work"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  echo "fuzzing $name for ${seconds}s"
  mkdir -p build-fuzz/artifacts
  if ! "$exe" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
       -artifact_prefix=build-fuzz/artifacts/"$name"- "$work" "${seeds[@]}" > build-fuzz/"$name".log 2>&1; then
    tail -n 80 build-fuzz/"$name".log
    echo "fuzz target $name failed; the input is in build-fuzz/artifacts/"
    exit 1
  fi
  tail -n 1 build-fuzz/"$name".log
done
