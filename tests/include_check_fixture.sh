#!/usr/bin/env bash
# The include check must pass a clean tree and fail on each kind of forbidden header.
set -u
check="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/core/sub"
printf '#include <string>\n#include "numbers/HalvettoMath.h"\n#include <filesystem>\n' > "$dir/core/ok.cpp"
"$check" "$dir/core" || { echo "clean tree was refused"; exit 1; }
for header in '<QString>' '<QtCore/QObject>' '"QWidget"' '<unistd.h>' '<sys/stat.h>' '<windows.h>' '<pthread.h>'; do
    printf '#include <vector>\n  #  include %s\n' "$header" > "$dir/core/sub/bad.h"
    if "$check" "$dir/core" 2>/dev/null; then echo "not caught: $header"; exit 1; fi
done
echo "include check catches every forbidden header"
