#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings as errors) and runs every test. Also: checks the install list against what the
# configured build found, runs the tests that skip as root once more as an unprivileged user,
# and runs each fuzzer briefly on its kept corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DARVELO_SANITIZE=ON -DARVELO_WERROR=ON -DARVELO_BUILD_TESTS=ON
"$root/scripts/check-deps.sh" "$build"
cmake --build "$build" -j "$(nproc)"
(cd "$build" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
"$root/scripts/unprivileged-tests.sh" "$build"
"$root/scripts/fuzz.sh" "$root/build-fuzz"
