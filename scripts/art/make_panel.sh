#!/bin/sh
# Draws the main window's picture of a mobile radio's front panel: 300 x 100
# logical pixels, 24-bit RGB, at each scale given (default: 1, 1.5, 2, 3 and
# 4) into assets/panel.png (scale 1) and assets/panel@<scale>x.png. Each
# scale is drawn at its own size from the same shapes, never enlarged from
# another, so the picture stays crisp when the window is zoomed or the
# screen is dense.
#
# The main window lays controls over the picture, and wherever one lies the
# picture is a plain surface: the lamps and the band choice on the dark body
# at the left, the port selector and "close" on the body under the display,
# the speed and power selectors with their scale marks on a light side panel
# at the right, in the window's own colour, which the marks' background is. The display's glass is exactly the dot-matrix display's place. The
# volume knob, the arrow keys, the microphone socket and the lettering sit
# where no control lies. tests/ui/front_panel_picture_test.cpp checks all
# this against the window's layout.
#
# Everything is drawn from simple flat shapes, so the picture is ours and the
# files stay small. Needs ImageMagick 6 (convert); not needed to build the
# program.
#
# Usage: scripts/art/make_panel.sh [SCALE...]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
IM=${IM:-/usr/bin/convert}
font=/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf  # fonts-dejavu-extra

# The window's background, which the scale marks fill themselves with.
window='#efefef'

# The drawing in logical pixels. A "box" or "rbox" gives the edges of the
# pixels it covers (x0 y0 x1 y1: from x0 up to, not including, x1), a "disc"
# its centre and radius in the same edge coordinates, a "poly" its corners.
# "text X Y SIZE WORDS" sets WORDS with the baseline at Y.
drawing() {
  cat <<EOF
fill $window
box 0 0 300 100

# The body: a rounded slab with a lighter rim.
fill #55585d
rbox 0 2 300 100 9
fill #222427
rbox 1 3 299 99 8

# The side panel at the right, plain and in the window's colour: the
# selectors and their scale marks lie on it.
fill #16171a
rbox 207 4 305 90 4
fill $window
rbox 208 5 305 89 3

# The fascia: a raised plate along the top and down the left side that holds
# the lamps, the band choice and the display, lit along its upper edges and
# shaded along its lower ones.
fill #4d5056
rbox 4 6 208 66 5
rbox 4 6 66 90 5
fill #1a1b1e
rbox 5 7 208 66 5
rbox 5 7 66 90 5
fill #383b40
rbox 5 7 208 65 4
rbox 5 7 65 89 4

# Microphone socket between the busy lamp and the display.
fill #111214
disc 46 15 7
fill #4a4d52
disc 46 15 5.5
fill #1b1c1f
disc 46 15 3.8
fill #000000
disc 46 15 1.8

# Lettering over the display.
font $font
fill #d0d0d0
text 66 16 7 RIBSCAN
text 104 16 7 FM 2000
fill #9a9da2
text 162 16 6 UHF / VHF

# The glass, exactly where the dot-matrix display lies.
fill #0a130b
box 64 20 209 59

# Arrow keys under the display.
fill #0c0c0d
rbox 68 70 86 83 3
rbox 68 86 86 99 3
fill #5c5f64
rbox 68 69 86 82 3
rbox 68 85 86 98 3
fill #3c3f43
rbox 68 70 86 82 3
rbox 68 86 86 98 3
fill #e8e8e8
poly 77 72.5 73 79 81 79
poly 77 95.5 73 89 81 89

# Volume knob at the bottom right of the body.
fill #0b0b0c
disc 187 83 14.5
fill #2d2f32
disc 187 82 13
fill #45484c
disc 186.5 81 10
fill #55585d
disc 186 80 5.5
fill #d8d8d8
poly 186 70 187.5 70 187.5 75.5 186 75.5
fill #8a8d92
text 162 73 6 VOL
EOF
}

# One scale: the drawing's logical coordinates turned into ImageMagick's,
# whose pixel centres lie on whole numbers, so that the edges of boxes land
# on pixel edges at every scale.
draw() {
  scale=$1 out=$2
  size=$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 300 * s + 0.5, 100 * s + 0.5 }')
  mvg=$(drawing | awk -v s="$scale" '
    function edge(v) { return int(v * s + 0.5) }
    function at(v) { return v * s - 0.5 }
    /^#/ || NF == 0 { next }
    $1 == "fill" { printf "fill \"%s\"\n", $2; next }
    $1 == "font" { printf "font \"%s\"\n", $2; next }
    $1 == "box" {
      printf "rectangle %d,%d %d,%d\n", edge($2), edge($3), edge($4) - 1, edge($5) - 1; next
    }
    $1 == "rbox" {
      printf "roundrectangle %d,%d %d,%d %g,%g\n", edge($2), edge($3), edge($4) - 1, edge($5) - 1,
        $6 * s, $6 * s; next
    }
    $1 == "disc" { printf "circle %g,%g %g,%g\n", at($2), at($3), at($2) + $4 * s, at($3); next }
    $1 == "poly" {
      line = "polygon"
      for (i = 2; i < NF; i += 2) line = line sprintf(" %g,%g", at($i), at($(i + 1)))
      print line; next
    }
    $1 == "text" {
      words = $5
      for (i = 6; i <= NF; ++i) words = words " " $i
      printf "font-size %g\ntext %g,%g \"%s\"\n", $4 * s, $2 * s, $3 * s, words; next
    }
    { print "unknown drawing command: " $0 > "/dev/stderr"; exit 1 }
  ')
  "$IM" -size "$size" "xc:$window" -stroke none -draw "$mvg" \
    -alpha off -type TrueColor -define png:compression-level=9 -define png:exclude-chunks=date,time \
    -strip "PNG24:$out"
}

[ $# -gt 0 ] || set -- 1 1.5 2 3 4
for scale in "$@"; do
  case $scale in
    1) out="$here/assets/panel.png" ;;
    *) out="$here/assets/panel@${scale}x.png" ;;
  esac
  draw "$scale" "$out"
done
