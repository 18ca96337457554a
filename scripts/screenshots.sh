#!/bin/sh
# Takes the README's screenshots of the window program on the simulated radio,
# into docs/screenshots/:
#   main.png      the main window connected to "SIM", after "CSQ"
#   scanning.png  scanning the 1 MHz window, the traffic log shown ("Term")
#   memory.png    the memory window ("MEM") with a few channels
#
# It runs the program on a display of its own (Xvfb, on a free display
# number) in a temporary directory holding a prepared channel table, and
# drives it with xdotool. The program never sees the machine's first serial
# device: on some machines /dev/ttyS0 is the system console, so the program
# runs in a mount namespace where it is /dev/null (as root; otherwise in a user
# namespace, where the system must allow them).
#
# Needs Xvfb, xdotool and ImageMagick (import, convert), and a built
# ribscan-window: build/ribscan-window, or the one RIBSCAN_WINDOW names.
#
# Usage: scripts/screenshots.sh
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
program=${RIBSCAN_WINDOW:-$here/build/ribscan-window}
out="$here/docs/screenshots"
[ -x "$program" ] || { echo "screenshots: no program at $program (build it first)" >&2; exit 1; }
for tool in Xvfb xdotool import convert unshare; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=''
app=''
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A display of its own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
tries=0
until [ -s "$work/display" ]; do
  tries=$((tries + 1))
  [ $tries -lt 100 ] || { echo "screenshots: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=:$(cat "$work/display")
export DISPLAY
# Settings of its own, so that it starts as a new installation does and
# leaves the operator's alone.
XDG_CONFIG_HOME="$work/config"
export XDG_CONFIG_HOME

# Becomes the program, with /dev/ttyS0 masked: call it in a subshell.
exec_masked() {
  if [ "$(id -u)" = 0 ]; then
    exec unshare -m sh -c 'mount --bind /dev/null /dev/ttyS0 && exec "$0" "$@"' "$@"
  else
    exec unshare -rm sh -c 'mount --bind /dev/null /dev/ttyS0 && exec "$0" "$@"' "$@"
  fi
}

# A few channels, as a CHIRP list, imported into the table the program finds
# in its working directory.
cat >"$work/channels.csv" <<'EOF'
Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE
1,HOME,433.500000,,0.000000,,88.5,88.5,023,NN,FM,12.50,,,,,,
2,LPD 1,433.075000,,0.000000,,88.5,88.5,023,NN,FM,12.50,,,,,,
3,LPD 9,433.275000,,0.000000,,88.5,88.5,023,NN,FM,12.50,,,,,,
4,RU70 REP,438.825000,-,7.600000,,88.5,88.5,023,NN,FM,12.50,,,,,,
5,CALL 70,433.500000,,0.000000,,88.5,88.5,023,NN,FM,12.50,S,,,,,
6,2M CALL,145.500000,,0.000000,,88.5,88.5,023,NN,FM,12.50,,,,,,
EOF
(cd "$work" && exec_masked "$program" --import channels.csv) 2>"$work/import.log" ||
  { echo "screenshots: the channel list did not import" >&2; cat "$work/import.log" >&2; exit 1; }

(cd "$work" && exec_masked "$program" --port SIM) >"$work/program.log" 2>&1 &
app=$!

# The first shown window whose title matches, once there is one.
window() {
  timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1 | grep . ||
    { echo "screenshots: no window \"$1\" came up" >&2; cat "$work/program.log" >&2; exit 1; }
}

main=$(window 'GM1200 scanner')
sleep 1

# The toolbar's captions, left to right, as the centre of each: read from the
# window's own picture, since their places follow the font. The dividers
# (lines as tall as the bar) are left out, and so would be a button drawn
# raised or pressed, so they are read before any is.
captions() {
  import -window "$main" "$work/toolbar.png"
  convert "$work/toolbar.png" -crop 443x20+0+2 +repage -colorspace Gray -depth 8 txt:- | awk '
    NR > 1 {
      split($1, at, /[,:]/); x = at[1] + 0
      v = $0; sub(/.*gray\(/, "", v); v += 0
      if (x == 0 && !(0 in seen)) { background = v; seen[0] = 1 }
      value[x, at[2] + 0] = v; if (x > width) width = x
    }
    END {
      for (x = 0; x <= width; ++x) {
        ink[x] = 0
        for (y = 0; y < 20; ++y) { d = value[x, y] - background; if (d < -40 || d > 40) ++ink[x] }
      }
      start = -1; gap = 0
      for (x = 0; x <= width + 4; ++x) {
        if (x <= width && ink[x] > 0) {
          if (start < 0) { start = x; tall = 0 }
          if (ink[x] > tall) tall = ink[x]
          last = x; gap = 0
        } else if (start >= 0 && ++gap > 3) {
          if (tall < 15) print int((start + last) / 2)
          start = -1
        }
      }
    }'
}
# A click on a window's point, the pointer then taken off the windows so that
# no button is drawn raised under it.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1 mousemove 790 590
  sleep "${4:-0.5}"
}
xdotool mousemove 790 590
sleep 0.5
toolbar=$(captions)
# The n-th caption (from 1): RST, "CSQ", Term, SCAN, 1M, <, >, LAMP, KEY,
# HOME, MEM, ...
caption() { echo "$toolbar" | sed -n "$1p"; }
[ "$(echo "$toolbar" | wc -l)" -ge 11 ] ||
  { echo "screenshots: the toolbar was not where it was expected: $toolbar" >&2; exit 1; }

mkdir -p "$out"

# Connected to "SIM" by the command line; "CSQ" tunes the band's default.
click "$main" "$(caption 2)" 12 2
import -window "$main" "$out/main.png"

# Term, then SCAN: the scanner runs through 433 MHz and stops on a carrier.
click "$main" "$(caption 3)" 12 1
click "$main" "$(caption 4)" 12 1
tries=0
until xdotool getwindowname "$main" | grep -q 'RX signal' || [ $tries -ge 120 ]; do
  tries=$((tries + 1))
  sleep 0.25
done
sleep 0.5
import -window "$main" "$out/scanning.png"
click "$main" "$(caption 4)" 12 1

# MEM shows the memory window, titled with the table's path.
click "$main" "$(caption 11)" 12 1
memory=$(window 'channel\.dbf')
sleep 1
import -window "$memory" "$out/memory.png"

for shot in main scanning memory; do
  convert "$out/$shot.png" -strip -define png:compression-level=9 "$out/$shot.png"
done
echo "screenshots: $out/main.png, scanning.png, memory.png"
