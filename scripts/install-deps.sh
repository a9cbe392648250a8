#!/usr/bin/env bash
# Installs, with apt-get on Debian 12, what the build, the tests and the programs need.
# Packages already installed are skipped, so a second run does nothing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libgl-dev libgl1-mesa-dri libglx-mesa0
  libfontconfig-dev libfreetype-dev fonts-liberation fonts-dejavu-core
  xvfb xauth
  clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libenet-dev
  qt6-base-dev qt6-base-dev-tools
  help2man dpkg-dev desktop-file-utils appstream
  zlib1g-dev
)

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
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
