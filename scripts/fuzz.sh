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
mkdir -p build-fuzz/artifacts

# Runs one target: its corpus kept in build-fuzz/corpus/<name>, the seeds read alongside.
fuzz_one() {
  local exe=$1 seconds=$2
  local name=${exe##*/fuzz_}
  local work=build-fuzz/corpus/$name
  mkdir -p "$work"
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  if ! "$exe" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
       -artifact_prefix=build-fuzz/artifacts/"$name"- "$work" "${seeds[@]}" > build-fuzz/"$name".log 2>&1; then
    tail -n 80 build-fuzz/"$name".log
    echo "fuzz target $name failed; the input is in build-fuzz/artifacts/"
    return 1
  fi
  echo "$name: $(tail -n 1 build-fuzz/"$name".log)"
}
export -f fuzz_one

# The targets run side by side, one per two cores (at least one at a time).
targets=(build-fuzz/bin/fuzz_*)
parallel=$(( $(nproc) / 2 ))
[ "$parallel" -ge 1 ] || parallel=1
echo "fuzzing ${#targets[@]} targets for ${seconds}s each, $parallel at a time"
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'fuzz_one "$1" "$2"' _ {} "$seconds"
