#!/usr/bin/env bash
# Installs the Debian packages ribscan needs to build, test and run, if any is
# missing, and any further packages named as arguments (a script's own tools,
# such as clang for the fuzzers). Quiet when everything is there already.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools
  libshp-dev libjpeg62-turbo-dev libpng-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-dbfread python3-xlib
  libhamlib-utils
  chirp
  fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth
  dpkg-dev file lintian desktop-file-utils appstream
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
