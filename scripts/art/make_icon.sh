#!/bin/sh
# Renders the program's icon, packaging/icons/ribscan.svg, into the PNG sizes
# the desktop's hicolor theme looks for: packaging/icons/NxN/ribscan.png. The
# PNGs are kept with the source, so building the package needs no renderer.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
icons="$here/packaging/icons"
for size in 16 32 48 64 128 256; do
  mkdir -p "$icons/${size}x${size}"
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "$icons/${size}x${size}/ribscan.png" "$icons/ribscan.svg"
done
