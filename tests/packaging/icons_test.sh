#!/usr/bin/env bash
# The desktop icons made from the program's icon: every size is a PNG of that size, the 32-pixel
# one and the SVG drawn at 32 pixels hold exactly the icon's pixels.
# Usage: icons_test.sh KARDYL_ICONS ICON.ico
set -euo pipefail
tool="$1"
ico="$2"
for t in identify compare rsvg-convert; do
  command -v "$t" >/dev/null || { echo "SKIP: $t is not installed"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$tool" "$ico" "$work/icons"
for size in 16 24 32 48 64 128 256; do
  png="$work/icons/${size}x${size}/apps/kardyl.png"
  [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x${size}" ] || fail "$png"
done
# Same pixels: compare counts the pixels that differ (AE), on stderr.
same() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
[ "$(same "$ico" "$work/icons/32x32/apps/kardyl.png")" = 0 ] || fail "32 px icon differs"
rsvg-convert -w 32 -h 32 "$work/icons/scalable/apps/kardyl.svg" -o "$work/svg32.png"
[ "$(same "$ico" "$work/svg32.png")" = 0 ] || fail "SVG differs: $(same "$ico" "$work/svg32.png") pixels"
# Whole multiples stay sharp: each pixel of the icon is a square of 8 x 8 at 256.
convert "$work/icons/256x256/apps/kardyl.png" -sample 32x32 "$work/back.png"
[ "$(same "$ico" "$work/back.png")" = 0 ] || fail "256 px icon is not the icon scaled 8 times"

# A file that is no picture is refused.
printf 'no picture' >"$work/bad.ico"
if "$tool" "$work/bad.ico" "$work/none" 2>/dev/null; then fail "a broken icon was accepted"; fi
echo ok
