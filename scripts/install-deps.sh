#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Arvelo need.
# Idempotent: when everything is present it only checks and returns.
#   install-deps.sh --list   prints the package list, one a line (scripts/check-deps.sh reads it)
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config git
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n
  libsqlite3-dev sqlite3 nettle-dev zlib1g-dev libzip-dev libpugixml-dev libemf-dev
  fonts-liberation2 libgtest-dev xvfb xauth zbar-tools
  libreoffice-writer-nogui libreoffice-draw-nogui libreoffice-calc-nogui poppler-utils
  clang libclang-rt-14-dev
)

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
