#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test,
# skipping those already present. Run as root (or with sudo available).
set -euo pipefail
PKGS=(cmake g++ pkg-config make ninja-build lld
      libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl1 libegl-mesa0 xvfb xauth
      libimgui-dev libbullet-dev libstb-dev libturbojpeg0-dev libcurl4-openssl-dev
      nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
      clang-format)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all packages present"
  exit 0
fi
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
