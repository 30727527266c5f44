#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs every test; exits non-zero on any
# failure.
#   ./test.sh             the normal build, in build/
#   ./test.sh --werror    the same, with every compiler warning an error (as CI builds it)
#   ./test.sh --sanitize  the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
#                         in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")"

build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON)
for argument in "$@"; do
    case "$argument" in
        --werror)
            options+=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
            ;;
        --sanitize)
            build=build-sanitize
            options+=(-DKORVEL_SANITIZE=ON)
            export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
            export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
            ;;
        *)
            echo "usage: $0 [--werror] [--sanitize]" >&2
            exit 2
            ;;
    esac
done
# Without --werror a build directory configured with it earlier goes back to plain warnings.
[[ " ${options[*]} " == *WARNING_AS_ERROR* ]] || options+=(-DCMAKE_COMPILE_WARNING_AS_ERROR=OFF)

scripts/setup.sh --tests
cmake -S . -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
