#!/usr/bin/env bash
# Configures (first time) and builds the project into build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVA_BUILD_DIR:-$root/build}
launcher=()
# Relative paths in the cache let several checkouts of the tree share compiled objects.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Cache options from the environment (.ci/run sets KORVA_WERROR=ON).
options=("$@")
[ -n "${KORVA_WERROR:-}" ] && options+=("-DKORVA_WERROR=$KORVA_WERROR")
[ -n "${KORVA_SANITIZE:-}" ] && options+=("-DKORVA_SANITIZE=$KORVA_SANITIZE")
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${options[@]}"
elif [ ${#options[@]} -gt 0 ]; then
    cmake -S "$root" -B "$build" "${options[@]}" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
