#!/bin/sh
# Makes a Debian 12 machine ready to build and test: the i386 architecture,
# the 32-bit compiler support and the i386 development packages we link.
# Quick when everything is already present.  "setup.sh fuzz" also installs
# the fuzzing compiler (clang with its 32-bit libFuzzer runtime) that
# scripts/fuzz.sh needs; the normal build and tests do without it.
set -e

PKGS="g++-multilib ninja-build cmake xorriso \
libgtest-dev:i386 libgmock-dev:i386 libbenchmark-dev:i386 libfreetype-dev:i386 \
zlib1g-dev:i386 libpng-dev:i386 liblz4-dev:i386 libsquish-dev:i386 libboost-dev \
libsdl2-dev:i386 libavcodec-dev:i386 libavutil-dev:i386 xvfb xauth x11-apps xdotool espeak-ng sox \
fonts-dejavu-core"
[ "$1" = fuzz ] && PKGS="$PKGS clang-14 libclang-rt-14-dev"

missing=""
for p in $PKGS; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
