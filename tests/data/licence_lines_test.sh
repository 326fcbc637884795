#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source, build and script file names its licence in its first lines,
# so a file copied out of the tree still says under which terms.
#   licence_lines_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

line='SPDX-License-Identifier: GPL-3.0-or-later'
missing=()
while IFS= read -r -d '' file; do
    head -n 3 "$file" | grep -qF "$line" || missing+=("$file")
done < <(find src tests bench tools scripts cmake .ci -type f \
              \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.sh' -o -name '*.cmake' \
                 -o -name CMakeLists.txt -o -path 'scripts/*' -o -path '.ci/*' \) -print0
         printf '%s\0' CMakeLists.txt Makefile)

[ -f LICENSE ] || { echo "FAIL: no LICENSE"; exit 1; }
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: no \"$line\" in the first lines of:"
    printf '  %s\n' "${missing[@]}"
    exit 1
fi
echo "PASS"
