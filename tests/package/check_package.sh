#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks it with Debian's own
# tools: lintian (no error and no warning), desktop-file-validate and
# appstreamcli on what it installs, the files where Debian's layout puts them,
# and the program started from the package unpacked into a scratch root.
#
#   check_package.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
source_dir=$1
build_dir=$2
version=$3
out="$build_dir/package-check"
app_id=org.example.ribscan

failures=0
passes=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() {
  echo "ok: $*"
  passes=$((passes + 1))
}

for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian desktop-file-validate \
  appstreamcli unshare; do
  command -v "$tool" >/dev/null || {
    echo "FAIL: $tool is missing (scripts/deps.sh installs it)"
    exit 1
  }
done

rm -rf "$out"
mkdir -p "$out"
if ! (cd "$build_dir" && cpack -G DEB -B "$out" --config CPackConfig.cmake) >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb="$out/ribscan_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
  ls -l "$out"
  echo "FAIL: cpack made no $(basename "$deb")"
  exit 1
fi
pass "cpack made $(basename "$deb")"

# The control fields: the version the changelog names, the libraries found
# in the binaries, the fonts the window uses.
changelog_version=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Version)
[ "$changelog_version" = "$version" ] ||
  fail "packaging/changelog's newest entry is $changelog_version, the program is $version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-dejavu-core fonts-dejavu-extra libc6 libqt6core6 libqt6widgets6; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] ||
    fail "Depends lacks $needed: $depends"
done
# The rigctld port is the program's own sockets, not QtNetwork's, and the
# serial line is the program's own termios, not QtSerialPort's.
for unwanted in libqt6network libqt6serialport; do
  [[ ", $depends," != *"$unwanted"* ]] || fail "Depends names $unwanted: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = hamradio ] || fail "Section is not hamradio"
pass "control: Depends: $depends"

# lintian, at every level it has; errors and warnings fail.
if lintian --fail-on error,warning --display-info --pedantic "$deb" >"$out/lintian.log" 2>&1; then
  pass "lintian: no error, no warning"
else
  fail "lintian"
fi
grep -v "running with root privileges" "$out/lintian.log" || true

# Every file in the package, where Debian's layout puts it.
expected=$(
  cat <<EOF
./usr/bin/ribscan
./usr/libexec/ribscan/ribscan-window
./usr/share/applications/$app_id.desktop
./usr/share/doc/ribscan/README.md.gz
./usr/share/doc/ribscan/changelog.gz
./usr/share/doc/ribscan/copyright
./usr/share/doc/ribscan/examples/ribscan.service
./usr/share/doc/ribscan/headless.md
./usr/share/icons/hicolor/128x128/apps/ribscan.png
./usr/share/icons/hicolor/16x16/apps/ribscan.png
./usr/share/icons/hicolor/256x256/apps/ribscan.png
./usr/share/icons/hicolor/32x32/apps/ribscan.png
./usr/share/icons/hicolor/48x48/apps/ribscan.png
./usr/share/icons/hicolor/64x64/apps/ribscan.png
./usr/share/icons/hicolor/scalable/apps/ribscan.svg
./usr/share/man/man1/ribscan.1.gz
./usr/share/metainfo/$app_id.metainfo.xml
EOF
)
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
if [ "$listed" = "$(echo "$expected" | LC_ALL=C sort)" ]; then
  pass "the package holds the $(echo "$listed" | wc -l) files expected"
else
  fail "the package's files differ from the expected (- expected, + packaged):"
  diff <(echo "$expected" | LC_ALL=C sort) <(echo "$listed") || true
fi

root="$out/root"
dpkg-deb -x "$deb" "$root"

# The desktop entry and the software centres' description.
desktop="$root/usr/share/applications/$app_id.desktop"
if desktop-file-validate "$desktop" >"$out/desktop.log" 2>&1 && ! grep -qE "error|warning" "$out/desktop.log"; then
  pass "desktop-file-validate"
else
  cat "$out/desktop.log"
  fail "desktop-file-validate"
fi
grep -qx "Categories=Network;HamRadio;" "$desktop" || fail "the desktop entry is not in HamRadio"
if appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$out/appstream.log" 2>&1; then
  pass "appstreamcli validate --no-net"
else
  cat "$out/appstream.log"
  fail "appstreamcli validate --no-net"
fi
# The installed tree as a whole: metainfo, its desktop entry and the icon.
if appstreamcli validate-tree --no-net "$root" >"$out/appstream-tree.log" 2>&1; then
  pass "appstreamcli validate-tree --no-net"
else
  cat "$out/appstream-tree.log"
  fail "appstreamcli validate-tree --no-net"
fi

# The service example is the one docs/headless.md shows.
if diff <(awk '/^```ini$/ {on = 1; next} on && /^```$/ {exit} on' "$source_dir/docs/headless.md") \
  "$root/usr/share/doc/ribscan/examples/ribscan.service" >"$out/unit.diff"; then
  pass "examples/ribscan.service is the unit in docs/headless.md"
else
  cat "$out/unit.diff"
  fail "examples/ribscan.service differs from the unit in docs/headless.md"
fi

# Nothing in the package points back at the source or the build tree.
if leaks=$(grep -rlaF -e "$source_dir" -e "$build_dir" "$root"); then
  fail "files naming the source or build tree: $leaks"
else
  pass "no file names $source_dir or $build_dir"
fi

# The program from the scratch root, with the machine's first serial port
# (its console here) masked, as every start of the program in these tests.
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(-r)
mask='[ ! -e /dev/ttyS0 ] || mount --bind /dev/null /dev/ttyS0 || exit 97; exec "$0" "$@"'
masked() { unshare "${as_root[@]}" -m sh -c "$mask" "$@"; }
said=$(masked "$root/usr/bin/ribscan" --version 2>&1) || true
if [ "$said" = "ribscan $version" ]; then
  pass "usr/bin/ribscan --version: $said"
else
  fail "usr/bin/ribscan --version said: $said"
fi

# Without --headless, ribscan hands over to the window program in libexec.
# Its channel table is made beforehand, so that no "New database created"
# box holds the start before the main window is built.
work="$out/work"
mkdir -p "$work"
printf 'Location,Name,Frequency\n0,test,433.1\n' >"$work/one.csv"
masked "$root/usr/bin/ribscan" --import "$work/one.csv" --table "$work/channel.dbf" \
  >"$out/import.log" 2>&1 || { fail "usr/bin/ribscan --import"; cat "$out/import.log"; }
cd "$work"
# Started directly (not through a function) so that $! is the program itself.
QT_QPA_PLATFORM=offscreen unshare "${as_root[@]}" -m sh -c "$mask" "$root/usr/bin/ribscan" \
  --port SIM --table "$work/channel.dbf" >"$out/window.log" 2>&1 &
window=$!
cd - >/dev/null
window_program=$(realpath "$root/usr/libexec/ribscan/ribscan-window")
running=""
for _ in $(seq 50); do
  running=$(readlink "/proc/$window/exe" 2>/dev/null || true)
  [ "$running" = "$window_program" ] && break
  sleep 0.1
done
if [ "$running" = "$window_program" ]; then
  pass "ribscan started usr/libexec/ribscan/ribscan-window"
  # Started, the window program runs until it is told to stop: one that
  # crashes while it builds its window, or lacks a library the package does
  # not bring in, has ended by now.
  sleep 2
  if kill -0 "$window" 2>/dev/null; then
    pass "usr/libexec/ribscan/ribscan-window is up on the simulated radio"
  else
    status=0
    wait "$window" || status=$?
    fail "usr/libexec/ribscan/ribscan-window ended by itself (exit status $status)"
    cat "$out/window.log"
  fi
else
  fail "ribscan did not start the window program (running: ${running:-nothing})"
  cat "$out/window.log"
fi
kill "$window" 2>/dev/null || true
wait "$window" 2>/dev/null || true

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
