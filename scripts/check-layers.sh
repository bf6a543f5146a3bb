#!/usr/bin/env bash
# Checks that each folder of the tree includes headers only from itself and
# from the folders above it. The layer order is the order of the
# add_subdirectory() lines in the root CMakeLists.txt.
#   scripts/check-layers.sh [root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

mapfile -t layers < <(sed -n 's/^add_subdirectory(\([A-Za-z0-9_-]*\)).*/\1/p' "$root/CMakeLists.txt")
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

status=0
for folder in "${layers[@]}"; do
    [ -d "$root/$folder" ] || continue
    while IFS=: read -r file line text; do
        [[ $text =~ include[[:space:]]*[\"\<]([^/\">]+)/ ]] || continue
        target=${BASH_REMATCH[1]}
        [ -n "${rank[$target]+set}" ] || continue
        if [ "${rank[$target]}" -gt "${rank[$folder]}" ]; then
            echo "upward include: ${file#"$root"/}:$line includes from $target/, which comes after $folder/ in the layer order"
            status=1
        fi
    done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^/">]+/' "$root/$folder" || true)
done
[ $status -eq 0 ] && echo "layers in order: ${layers[*]}"
exit $status
