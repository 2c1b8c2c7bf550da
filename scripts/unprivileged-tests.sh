#!/usr/bin/env bash
# Runs again, as an unprivileged user, every test that skips itself because root ignores file
# permissions (the tests that use ARVELO_SKIP_IF_PERMISSIONS_IGNORED). CI runs as root, so
# without this they would never run there. The tests work in a scratch folder of that user.
#   unprivileged-tests.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: unprivileged-tests.sh BUILD_DIR}" && pwd)
uid=65534
if [ "$(id -u)" -ne 0 ]; then
  echo "unprivileged-tests: not root, so these tests ran unskipped already"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chown "$uid:$uid" "$work"
as_user=(setpriv --reuid=$uid --regid=$uid --clear-groups
  env HOME="$work" TMPDIR="$work" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen
  LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0)

# A clone inside a private folder (root's own home, say) cannot be reached by that user. On a
# developer's machine that says so and leaves these few tests skipped rather than fail every
# test; CI (CI=true) must run them.
if ! "${as_user[@]}" test -x "$build/tests" || ! "${as_user[@]}" test -r "$root/setup"; then
  echo "unprivileged-tests: user $uid cannot reach $root; the tests that need an unwritable" \
    "file stay skipped (clone the project into a folder others may read to run them)" >&2
  if [ "${CI:-}" = true ]; then
    exit 1
  fi
  exit 0
fi

status=0
total=0
while IFS= read -r file; do
  # The tests (Suite.Name) whose body uses the macro.
  names=()
  current=
  while IFS= read -r line; do
    if [[ $line =~ ^TEST(_F)?\(([A-Za-z0-9_]+),[[:space:]]*([A-Za-z0-9_]+)\) ]]; then
      current="${BASH_REMATCH[2]}.${BASH_REMATCH[3]}"
    fi
    if [[ $line == *ARVELO_SKIP_IF_PERMISSIONS_IGNORED* && -n $current ]]; then
      names+=("$current")
    fi
  done <"$file"
  [ ${#names[@]} -gt 0 ] || continue
  folder=$(dirname "${file#"$root/tests/"}")
  mapfile -t binaries < <(find "$build/tests/$folder" -maxdepth 1 -type f -perm -u+x \
    \( -name 'test_*' -o -name '*_test' \))
  if [ ${#binaries[@]} -ne 1 ]; then
    echo "unprivileged-tests: no single test program in $build/tests/$folder for $file" >&2
    status=1
    continue
  fi
  binary=${binaries[0]}
  if ! "${as_user[@]}" test -x "$binary"; then
    echo "unprivileged-tests: user $uid cannot run $binary (make the build folder readable)" >&2
    exit 1
  fi
  filter=$(IFS=:; echo "${names[*]}")
  total=$((total + ${#names[@]}))
  echo "unprivileged-tests: $(basename "$binary") --gtest_filter=$filter"
  if ! output=$(cd "$work" && "${as_user[@]}" "$binary" --gtest_filter="$filter" 2>&1); then
    echo "$output"
    status=1
  elif grep -q '^\[  SKIPPED \]' <<<"$output"; then
    echo "$output"
    echo "unprivileged-tests: a test still skipped itself as user $uid" >&2
    status=1
  else
    grep -E '^\[ +(OK|PASSED) +\]' <<<"$output"
  fi
done < <(grep -rl --include='*.cpp' 'ARVELO_SKIP_IF_PERMISSIONS_IGNORED' "$root/tests" | sort)

if [ $total -eq 0 ]; then
  echo "unprivileged-tests: found no test to run" >&2
  exit 1
fi
exit $status
