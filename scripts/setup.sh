#!/usr/bin/env bash
# Installs every Debian package the project needs (run as root on Debian 12).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
stamp=/var/tmp/zandrel-setup.v1
pkgs64="build-essential cmake ninja-build ccache pkg-config clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libfontconfig-dev fonts-liberation2
  libxcb1-dev libxcb-xtest0-dev libxcb-icccm4-dev libxkbcommon-dev libxkbcommon-x11-dev
  libasound2-dev xvfb x11-utils xauth
  gcc-multilib g++-multilib qemu-user nettle-dev
  lintian"
pkgs32="libcairo2-dev:i386 libfontconfig-dev:i386 libxcb1-dev:i386 libxkbcommon-dev:i386
  libxkbcommon-x11-dev:i386 libxcb-icccm4-dev:i386 nettle-dev:i386"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$pkgs64 $pkgs32" ]; then
  exit 0
fi
$SUDO dpkg --add-architecture i386
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $pkgs64
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $pkgs32
echo "$pkgs64 $pkgs32" | $SUDO tee "$stamp" >/dev/null
