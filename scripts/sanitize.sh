#!/usr/bin/env bash
# Builds ribscan and its tests with AddressSanitizer (LeakSanitizer with it)
# and UndefinedBehaviorSanitizer (into build-sanitize/, or
# $RIBSCAN_SANITIZE_BUILD) and runs the whole test suite headless. Any
# finding fails the test that made it. Arguments go to ctest (-R name, ...).
# Leaks of system libraries the program cannot free are suppressed in
# scripts/lsan.supp, each with the reason.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

build=${RIBSCAN_SANITIZE_BUILD:-$root/build-sanitize}
# Without the vptr check: GCC 12 miscompiles it on a call through a pointer
# to member function (the non-virtual path reads the object's address from a
# register only the virtual path loads), which crashes correct code such as
# the main window's toolbar wiring. AddressSanitizer still checks every
# access through the object.
flags="-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined"
flags="$flags -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
cd "$build"
# The Debian package check is about the package of a release build, which a
# sanitized build is not (its programs need the sanitizers' libraries).
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" -E '^debian_package$' "$@"
