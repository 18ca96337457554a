#!/usr/bin/env bash
# Builds one fuzz target of fuzz/targets/ with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer (into build-fuzz/, or
# $RIBSCAN_FUZZ_BUILD) and runs it for SECONDS from its seed corpus.
#
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   scripts/fuzz.sh --list
#
# The inputs it finds go to <build>/corpus/TARGET/ (fuzz/corpus/ keeps only
# the seeds); an input that crashes the target, or breaks one of its checks,
# is written to <build>/crashes/TARGET/ and the run stops. Once the fault is
# fixed, copy that input into fuzz/crashes/TARGET/: ./test replays it from
# then on. clang and its fuzzer runtime are installed here, when missing, and
# not by ./test, which does without them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

targets() { for f in "$root"/fuzz/targets/*.cpp; do basename "$f" .cpp; done; }
usage() {
  echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
  echo "targets: $(targets | tr '\n' ' ')" >&2
  exit 2
}
if [ "${1:-}" = "--list" ]; then targets; exit 0; fi
[ $# -ge 2 ] || usage
target=$1
seconds=$2
shift 2
[ -f "$root/fuzz/targets/$target.cpp" ] || usage
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

"$root/scripts/deps.sh" clang libclang-rt-dev

build=${RIBSCAN_FUZZ_BUILD:-$root/build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRIBSCAN_FUZZ=ON >/dev/null
fi
# Fuzzers of other targets may be starting beside this one: one build at a time.
flock "$build/.build-lock" cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" \
  --target "fuzz_$target"

corpus="$build/corpus/$target"
crashes="$build/crashes/$target"
mkdir -p "$corpus" "$crashes"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The first folder takes what the fuzzer finds; the seeds are only read.
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$crashes/" "$@" "$corpus" "$root/fuzz/corpus/$target"
