#!/bin/sh
# Draws the about window's four pictures into assets/about/: the maker-style
# emblem, the operator's portrait and two radio front panels. Everything is
# drawn from simple shapes, so the pictures are our own.
# Needs ImageMagick 6 (convert) and cjpeg (Debian package libjpeg-turbo-progs);
# neither is needed to build the program.
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
out="$here/assets/about"
mkdir -p "$out"
IM=${IM:-/usr/bin/convert}
tmp=$(mktemp -d)
# This ImageMagick closes every stroked path with a straight line back to its
# start, so open strokes below run out and back along the same points.
trap 'rm -rf "$tmp"' EXIT

# 24-bit uncompressed BMP, as the window's pictures are stored.
bmp24() { "$IM" "$1" -alpha off -type TrueColor "BMP3:$2"; }

# Emblem, 50 x 41: a blue ring on white with a signal wave running through it.
"$IM" -size 50x41 xc:white \
  -fill none -stroke '#1038b8' -strokewidth 4 -draw 'circle 25,20.5 25,3.5' \
  -fill none -stroke '#1038b8' -strokewidth 4 -draw 'stroke-linejoin round stroke-linecap round path "M 8,23 L 14,23 L 19,10 L 25,31 L 31,10 L 36,23 L 42,23 L 36,23 L 31,10 L 25,31 L 19,10 L 14,23 Z"' \
  "$tmp/logo.png"
bmp24 "$tmp/logo.png" "$out/logo.bmp"

# Portrait, 119 x 167: head and shoulders of an operator wearing a headset with
# a boom microphone, in front of a blue gradient.
"$IM" -size 119x167 gradient:'#a8c8ee-#2a4a7a' \
  -fill '#d8e6f6' -stroke none -draw 'circle 95,22 95,34' \
  -fill '#26344a' -draw 'ellipse 59,172 62,44 180,360' \
  -fill '#e6e6e6' -draw 'polygon 46,129 59,148 72,129' \
  -fill '#8a2a2a' -draw 'polygon 57,133 61,133 63,160 59,166 55,160' \
  -fill '#e0ad8c' -draw 'rectangle 50,104 68,132' \
  -fill '#c8977a' -draw 'ellipse 59,114 9,5 0,180' \
  -fill '#e8b898' -draw 'ellipse 59,78 27,35 0,360' \
  -fill '#4a3020' -draw 'ellipse 59,58 29,20 180,360' \
  -fill '#4a3020' -draw 'rectangle 31,54 37,74' \
  -fill '#4a3020' -draw 'rectangle 81,54 87,74' \
  -fill '#e8b898' -draw 'ellipse 31,80 5,8 0,360' \
  -fill '#e8b898' -draw 'ellipse 87,80 5,8 0,360' \
  -fill white -draw 'ellipse 48,76 5,3 0,360' -draw 'ellipse 70,76 5,3 0,360' \
  -fill '#30402a' -draw 'circle 48,76 48,78.5' -draw 'circle 70,76 70,78.5' \
  -fill none -stroke '#4a3020' -strokewidth 2 -draw 'line 42,69 54,68' -draw 'line 64,68 76,69' \
  -stroke '#b07f62' -strokewidth 2 -draw 'line 59,78 56,90' -draw 'line 56,90 61,91' \
  -stroke '#a04848' -strokewidth 2 -draw 'path "M 51,97 Q 59,103 67,97 Q 59,103 51,97 Z"' \
  -fill none -stroke '#202020' -strokewidth 4 -draw 'path "M 27,72 A 32,38 0 0,1 91,72 A 32,38 0 0,0 27,72 Z"' \
  -stroke none -fill '#303030' -draw 'roundrectangle 22,68 32,92 3,3' -draw 'roundrectangle 86,68 96,92 3,3' \
  -fill none -stroke '#303030' -strokewidth 2.5 -draw 'path "M 27,90 C 30,104 40,101 50,97 C 40,101 30,104 27,90 Z"' \
  -stroke none -fill '#101010' -draw 'ellipse 51,97 4,3 0,360' \
  "$tmp/portrait.png"
"$IM" "$tmp/portrait.png" -alpha off -depth 8 "ppm:$tmp/portrait.ppm"
cjpeg -baseline -restart 1 -quality 85 -outfile "$out/portrait.jpg" "$tmp/portrait.ppm"

# Mobile radio with a large display and a keypad, 100 x 33.
"$IM" -size 100x33 xc:'#d4d0c8' \
  -fill '#2c2c30' -stroke '#101012' -strokewidth 1 -draw 'roundrectangle 0,1 99,31 4,4' \
  -fill '#45454c' -stroke none -draw 'roundrectangle 2,3 97,29 3,3' \
  -fill '#18181a' -draw 'circle 9,16 9,8' \
  -fill '#55555c' -draw 'circle 9,16 9,10' \
  -fill '#c0c0c8' -draw 'line 9,11 9,14' \
  -fill '#202022' -draw 'rectangle 20,5 60,27' \
  -fill '#9cc26a' -draw 'rectangle 22,7 58,21' \
  -fill '#30401c' -draw 'rectangle 24,9 26,11' -draw 'rectangle 29,9 31,11' \
  -fill '#30401c' -draw 'rectangle 25,14 56,19' \
  -fill '#9cc26a' -draw 'rectangle 29,14 30,19' -draw 'rectangle 35,14 36,19' -draw 'rectangle 41,14 42,19' -draw 'rectangle 44,14 44,19' -draw 'rectangle 50,14 51,19' \
  -fill '#6a6a72' -draw 'rectangle 22,23 28,26' -draw 'rectangle 31,23 37,26' -draw 'rectangle 40,23 46,26' -draw 'rectangle 49,23 55,26' \
  -fill '#7a7a84' \
  -draw 'roundrectangle 64,5 70,10 1,1' -draw 'roundrectangle 73,5 79,10 1,1' -draw 'roundrectangle 82,5 88,10 1,1' \
  -draw 'roundrectangle 64,12 70,17 1,1' -draw 'roundrectangle 73,12 79,17 1,1' -draw 'roundrectangle 82,12 88,17 1,1' \
  -draw 'roundrectangle 64,19 70,24 1,1' -draw 'roundrectangle 73,19 79,24 1,1' -draw 'roundrectangle 82,19 88,24 1,1' \
  -fill '#c83030' -draw 'roundrectangle 91,5 95,10 1,1' \
  -fill '#30a040' -draw 'roundrectangle 91,12 95,17 1,1' \
  -fill '#7a7a84' -draw 'roundrectangle 91,19 95,24 1,1' \
  -fill '#e0e0e0' -draw 'point 67,7' -draw 'point 76,7' -draw 'point 85,7' -draw 'point 67,14' -draw 'point 76,14' -draw 'point 85,14' \
  -draw 'point 67,21' -draw 'point 76,21' -draw 'point 85,21' \
  -fill '#18181a' -draw 'circle 93,27 93,28.5' \
  "$tmp/mobile1.png"
bmp24 "$tmp/mobile1.png" "$out/mobile1.bmp"

# Mobile radio with a small display, a few keys and a speaker grille, 110 x 31.
"$IM" -size 110x31 xc:'#d4d0c8' \
  -fill '#26262a' -stroke '#0c0c0e' -strokewidth 1 -draw 'roundrectangle 0,0 109,30 5,5' \
  -fill '#3c3c42' -stroke none -draw 'roundrectangle 2,2 107,28 4,4' \
  -fill '#141416' -draw 'circle 11,15 11,6' \
  -fill '#50505a' -draw 'circle 11,15 11,8' \
  -fill '#c0c0c8' -draw 'line 11,9 11,12' \
  -fill '#141416' -draw 'circle 27,21 27,16' \
  -fill '#50505a' -draw 'circle 27,21 27,17.5' \
  -fill '#1a1a1c' -draw 'rectangle 36,5 68,17' \
  -fill '#f0a030' -draw 'rectangle 38,7 66,15' \
  -fill '#5a3000' -draw 'rectangle 41,9 63,13' \
  -fill '#f0a030' -draw 'rectangle 45,9 46,13' -draw 'rectangle 51,9 52,13' -draw 'rectangle 57,9 58,13' \
  -fill '#707078' \
  -draw 'roundrectangle 36,20 42,25 1,1' -draw 'roundrectangle 45,20 51,25 1,1' -draw 'roundrectangle 54,20 60,25 1,1' -draw 'roundrectangle 63,20 69,25 1,1' \
  -fill '#c83030' -draw 'circle 73,8 73,9.5' \
  -fill '#202024' -draw 'roundrectangle 76,5 104,25 3,3' \
  -stroke '#4a4a52' -strokewidth 1 \
  -draw 'line 79,8 101,8' -draw 'line 79,11 101,11' -draw 'line 79,14 101,14' -draw 'line 79,17 101,17' -draw 'line 79,20 101,20' -draw 'line 79,23 101,23' \
  "$tmp/mobile2.png"
bmp24 "$tmp/mobile2.png" "$out/mobile2.bmp"

for f in "$out"/*; do
  /usr/bin/identify -format '%f %wx%h %[type] %m\n' "$f"
done
