#!/bin/sh
# Draws the main window's picture of a mobile radio's front panel,
# assets/panel.png (300 x 100, 24-bit RGB): a dark moulded body with a volume
# knob and two arrow keys at the left, the recessed display window in the
# middle (under the dot-matrix display control, which covers picture pixels
# 64,20 to 208,58), a 3 x 4 keypad at the right and a row of small keys along
# the bottom. Everything is drawn from simple shapes, so the picture is ours.
# Needs ImageMagick 6 (convert); not needed to build the program.
set -euf  # no globbing: "*" is a key label
here=$(cd "$(dirname "$0")/../.." && pwd)
IM=${IM:-/usr/bin/convert}
font="$here/assets/fonts/DejaVuSansCondensed-Bold.ttf"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The window's own background shows in the rounded-off corners.
window='#efefef'

# Body: a rounded slab, lighter at the top edge, shading down to near black.
"$IM" -size 300x100 gradient:'#4a4c50-#17181a' "$tmp/grad.png"
"$IM" -size 300x100 xc:black -fill white -draw 'roundrectangle 0,0 299,99 12,12' "$tmp/mask.png"
"$IM" -size 300x100 "xc:$window" "$tmp/grad.png" "$tmp/mask.png" -composite "$tmp/body.png"

# Key: rounded cap with a light upper edge and a dark lower edge, its label
# roughly centred (a character is about 0.6 em wide).
# key X0 Y0 X1 Y1 LABEL POINTSIZE
keys=""
key() {
  keys="$keys -fill \"#0c0c0d\" -stroke none -draw \"roundrectangle $1,$(($2 + 1)) $3,$(($4 + 1)) 3,3\""
  keys="$keys -fill \"#5c5f64\" -draw \"roundrectangle $1,$2 $3,$4 3,3\""
  keys="$keys -fill \"#393b3f\" -draw \"roundrectangle $1,$(($2 + 1)) $3,$4 3,3\""
  cx=$((($1 + $3) / 2)); cy=$((($2 + $4) / 2))
  keys="$keys -fill \"#e8e8e8\" -pointsize $6 -gravity NorthWest -annotate +$((cx - ${#5} * $6 * 3 / 10))+$((cy - $6 / 2 - 1)) \"$5\""
}

# Keypad, three columns by four rows, at the right.
row=0
for labels in "1 2 3" "4 5 6" "7 8 9" "* 0 #"; do
  col=0
  for l in $labels; do
    x=$((226 + col * 24)); y=$((9 + row * 21))
    size=11
    [ "$l" = "*" ] && size=16  # the star is small for its point size
    key $x $y $((x + 19)) $((y + 16)) "$l" $size
    col=$((col + 1))
  done
  row=$((row + 1))
done

# Row of small programmable keys under the display.
i=0
for l in P1 P2 P3 P4 MENU; do
  x=$((66 + i * 29)); size=8
  [ "$l" = MENU ] && size=6
  key $x 73 $((x + 25)) 85 "$l" $size
  i=$((i + 1))
done

# Arrow keys at the left, under the knob.
key 38 46 58 62 "" 8
key 38 66 58 82 "" 8

# POSIX sh has no arrays, so the drawing is one command line built as a string
# (the keys above were collected into it) and run through eval.
cmd="\"$IM\" \"$tmp/body.png\" \
  -fill none -stroke '#6a6d72' -strokewidth 1 -draw 'roundrectangle 1,1 298,98 11,11' \
  -stroke '#0a0a0b' -draw 'roundrectangle 3,3 296,96 10,10' \
  -stroke none \
  -fill '#0b0b0c' -draw 'circle 30,25 30,4' \
  -fill '#2c2e31' -draw 'circle 30,24 30,6' \
  -fill '#45484c' -draw 'circle 29,22 29,11' \
  -fill '#5a5d62' -draw 'circle 28,20 28,15' \
  -fill '#d0d0d0' -draw 'rectangle 29,7 31,13' \
  -fill '#101112' -draw 'roundrectangle 57,13 216,66 5,5' \
  -fill '#7a7d82' -draw 'roundrectangle 58,62 216,66 4,4' \
  -fill '#050506' -draw 'roundrectangle 58,14 214,64 4,4' \
  -fill '#26282b' -draw 'rectangle 61,17 212,61' \
  -fill '#020302' -draw 'rectangle 63,19 210,60' \
  -fill '#0a1a0c' -draw 'rectangle 64,20 209,59' \
  -fill '#0f0f10' -draw 'roundrectangle 222,5 297,94 5,5' \
  -fill '#2a2c2f' -draw 'roundrectangle 223,6 296,93 5,5' \
  $keys \
  -gravity NorthWest -font '$font' \
  -fill '#c8c8c8' -pointsize 7 -annotate +60+4 'RIBSCAN  FM 2000' \
  -fill '#8a8d92' -pointsize 6 -annotate +160+4 'UHF / VHF' \
  -fill '#e8e8e8' -stroke '#e8e8e8' -draw 'polygon 48,49 43,57 53,57' \
  -draw 'polygon 48,79 43,71 53,71' \
  -stroke none -fill '#8a8d92' -pointsize 6 -annotate +14+44 'VOL' \
  -alpha off -type TrueColor \"PNG24:$here/assets/panel.png\""
eval "$cmd"
