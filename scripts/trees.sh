# The sanitizer trees of scripts/test.sh, sourced by it and by scripts/fuzz.sh (whose targets
# live in the AddressSanitizer tree beside its tests). Both are built with clang, which compiles
# them in a third (AddressSanitizer) to a half (ThreadSanitizer) of the time g++ takes with the
# same sanitizers; the plain tree stays with g++. Warnings are errors in all three.
# shellcheck disable=SC2034  # used by the scripts that source this file
asan_tree=build-asan
asan_options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  -DZANDREL_SANITIZE=address,undefined -DZANDREL_FUZZ=ON -DZANDREL_I386=OFF -DZANDREL_BENCH=OFF
  -DZANDREL_WERROR=ON)
# shellcheck disable=SC2034
tsan_tree=build-tsan
# shellcheck disable=SC2034
tsan_options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZANDREL_SANITIZE=thread
  -DZANDREL_I386=OFF -DZANDREL_BENCH=OFF -DZANDREL_WERROR=ON)
