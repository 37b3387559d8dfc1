#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Idempotent: when everything is present it does nothing and touches no network.
# With --fuzz it also installs clang and its libFuzzer runtime (scripts/fuzz.sh).
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  liblua5.2-dev libpugixml-dev
  libpng-dev zlib1g-dev libjpeg-dev
  libogg-dev libvorbis-dev libtheora-dev
  libopenal-dev libsdl2-dev libepoxy-dev libx11-dev
  libcairo2-dev libfreetype-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-wqy-microhei fonts-comfortaa
  xvfb xauth xdotool x11-utils openbox
  desktop-file-utils appstream
  libgl1-mesa-dri mesa-utils
)
if [ "${1:-}" = --fuzz ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo_cmd apt-get update -qq
$sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
