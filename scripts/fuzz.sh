#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a build folder of their own and runs each one
# briefly on its corpus kept in tests/fuzz/corpus/<target>/ (one folder per target decides
# which targets run). Every input in tests/fuzz/regressions/<target>/ must pass first; an input
# that fails now is written there, so that it is kept (commit it with the fix).
#   fuzz.sh [BUILD_DIR]
#   ARVELO_FUZZ_RUNS (default 20000) inputs per target, ARVELO_FUZZ_SECONDS (default 60) at most
#   ARVELO_FUZZ_SEED (default 1): a fixed seed makes the run repeatable, so the run CI makes is
#   the one a developer made before submitting and a failure there is never news found by
#   chance; 0 takes a new seed each time, for searching (with more runs and time) by hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fuzz}
seconds=${ARVELO_FUZZ_SECONDS:-60}
runs=${ARVELO_FUZZ_RUNS:-20000}
seed=${ARVELO_FUZZ_SEED:-1}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
  "-DCMAKE_CXX_FLAGS=-O1 -g -fsanitize=fuzzer-no-link" -DARVELO_SANITIZE=ON \
  -DARVELO_BUILD_TESTS=ON >/dev/null
mapfile -t targets < <(find "$root/tests/fuzz/corpus" -mindepth 1 -maxdepth 1 -type d \
  -printf '%f\n' | sort)
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=0
# Qt's hashes are seeded per process unless told otherwise; a fixed seed keeps coverage repeatable.
export QT_HASH_SEED=0
# The readers write their input to a scratch file (the ini reader also writes it back, with
# fsync): memory-backed when the machine has /dev/shm.
if [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d -p /dev/shm arvelo-fuzz.XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi
status=0
for target in "${targets[@]}"; do
  binary=$(find "$build/tests" -type f -name "$target" -perm -u+x | head -n 1)
  regressions="$root/tests/fuzz/regressions/$target"
  mkdir -p "$regressions"
  mapfile -t cases < <(find "$regressions" -type f ! -name '.*' | sort)
  if [ ${#cases[@]} -gt 0 ]; then
    if ! "$binary" "${cases[@]}" >"$build/$target-regressions.log" 2>&1; then
      tail -n 40 "$build/$target-regressions.log"
      echo "fuzz: $target fails on an input that failed before (tests/fuzz/regressions/$target/)" >&2
      status=1
      continue
    fi
  fi
  scratch=$(mktemp -d)
  echo "fuzz: $target, seed $seed, $runs runs or ${seconds} s, corpus tests/fuzz/corpus/$target/, ${#cases[@]} old failures pass"
  if "$binary" -seed="$seed" -runs="$runs" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$regressions/" "$scratch" "$root/tests/fuzz/corpus/$target" \
    >"$build/$target.log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/$target.log" |
      sed "s/^/fuzz: $target /"
  else
    tail -n 40 "$build/$target.log"
    echo "fuzz: $target failed; the input is kept in tests/fuzz/regressions/$target/" >&2
    status=1
  fi
  rm -rf "$scratch"
done
exit $status
