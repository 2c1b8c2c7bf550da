#!/usr/bin/env bash
# Fails when the configured build found a CMake package or linked a library whose Debian
# package the install list (scripts/install-deps.sh --list) would not bring: neither the package
# itself nor one the list pulls in through Depends/Pre-Depends. On a machine that has the
# package for another reason the build works; on a fresh machine it would not.
#
#   check-deps.sh BUILD_DIR [LIST_FILE]   (LIST_FILE: one package a line; default: the script's)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: check-deps.sh BUILD_DIR [LIST_FILE]}
build=$(cd "$build" && pwd)
if [ $# -ge 2 ]; then
  mapfile -t listed < <(grep -v '^\s*$' "$2")
else
  mapfile -t listed < <("$root/scripts/install-deps.sh" --list)
fi
[ -f "$build/CMakeCache.txt" ] || { echo "check-deps: $build is not configured" >&2; exit 2; }

# What the build found: every CMake package configuration file, and every library on a link line.
files=()
while IFS= read -r dir; do
  for f in "$dir"/*Config.cmake "$dir"/*-config.cmake; do
    [ -e "$f" ] && files+=("$f")
  done
done < <(sed -n 's/^[A-Za-z0-9_]*_DIR:PATH=\(\/.*\)$/\1/p' "$build/CMakeCache.txt")
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:FILEPATH=//p' "$build/CMakeCache.txt")
while IFS= read -r token; do
  case "$token" in
    -l*)
      # A bare -lfoo: where the compiler would find it.
      lib=$("${cxx:-c++}" -print-file-name="lib${token#-l}.so")
      [ "$lib" != "lib${token#-l}.so" ] && files+=("$lib")
      ;;
    /*)
      case "$token" in "$build"/* | "$root"/*) ;; *) [ -e "$token" ] && files+=("$token") ;; esac
      ;;
  esac
done < <(sed -n 's/^ *LINK_LIBRARIES = //p' "$build/build.ninja" | tr ' ' '\n' | sort -u)

if [ ${#files[@]} -eq 0 ]; then
  echo "check-deps: the build found no package files, nothing to check" >&2
  exit 2
fi

# The owning package of each file, asked in one dpkg call per spelling: dpkg knows some files
# only under /lib or by their real path (merged /usr).
declare -A owner=()
ask() {
  local line pkg path
  while IFS= read -r line; do
    case "$line" in diversion* | "dpkg-query:"*) continue ;; esac
    path=${line#*: }
    pkg=${line%%: /*}
    pkg=${pkg%%,*}
    owner["$path"]=${pkg%%:*}
  done < <(dpkg -S "$@" 2>/dev/null || true)
}
spellings() {
  local f=$1 real
  real=$(readlink -f "$f")
  printf '%s\n' "$f" "$real" "${f#/usr}" "${real#/usr}" "/usr$f" "/usr$real" | grep '^/' | sort -u
}
mapfile -t all < <(for f in "${files[@]}"; do spellings "$f"; done | sort -u)
ask "${all[@]}"
owner_of() {
  local s
  while IFS= read -r s; do
    if [ -n "${owner[$s]:-}" ]; then
      echo "${owner[$s]}"
      return 0
    fi
  done < <(spellings "$1")
  return 1
}

# Everything the list brings: the listed packages and what they hard-depend on, recursively.
declare -A brought=()
while IFS= read -r line; do
  case "$line" in
    " "* | "<"*) ;;
    *) [ -n "$line" ] && brought["${line%%:*}"]=1 ;;
  esac
done < <(apt-cache depends --installed --recurse --no-recommends --no-suggests --no-conflicts \
  --no-breaks --no-replaces --no-enhances "${listed[@]}" 2>/dev/null)
for p in "${listed[@]}"; do brought["$p"]=1; done

declare -A reported=()
status=0
for f in "${files[@]}"; do
  if ! pkg=$(owner_of "$f"); then
    echo "check-deps: $f belongs to no Debian package: a fresh machine will not have it" >&2
    status=1
    continue
  fi
  if [ -z "${brought[$pkg]:-}" ] && [ -z "${reported[$pkg]:-}" ]; then
    reported["$pkg"]=1
    echo "check-deps: package $pkg (for $f) is missing from scripts/install-deps.sh" >&2
    status=1
  fi
done
if [ $status -eq 0 ]; then
  echo "check-deps: ${#files[@]} files found by the build, every owner is installed by the list"
fi
exit $status
