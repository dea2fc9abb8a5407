#!/bin/sh
# Makes the icon's PNGs from its one drawing, dist/icons/org.tallora.Tallora.svg:
# the hicolor theme sizes that are installed, and the same files serve as the
# window icon. The results are committed, so building needs none of these tools.
# Needs rsvg-convert (installs librsvg2-bin when missing).
set -e
cd "$(dirname "$0")/.."

if ! command -v rsvg-convert >/dev/null 2>&1; then
    if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
    $SUDO apt-get update -qq && $SUDO apt-get install -y -qq librsvg2-bin
fi

svg=dist/icons/org.tallora.Tallora.svg
for size in 16 24 32 48 64 128 256; do
    dir=dist/icons/hicolor/${size}x${size}/apps
    mkdir -p "$dir"
    rsvg-convert -w "$size" -h "$size" -f png -o "$dir/org.tallora.Tallora.png" "$svg"
done
echo "Icons made."
