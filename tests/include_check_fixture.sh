#!/usr/bin/env bash
# The include check must pass a clean tree and fail on each kind of forbidden
# header and on an include that goes up the layers.
set -u
check="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/core/sub" "$dir/core/math" "$dir/core/forms"
printf '#include <string>\n#include "math/HalvettoMath.h"\n#include <filesystem>\n' > "$dir/core/ok.cpp"
printf '#include "base/DecimalText.h"\n#include "math/Primes.h"\n' > "$dir/core/math/ok.cpp"
printf '#include "math/Primes.h"\n#include "forms/MainForm.h"\n' > "$dir/core/forms/ok.cpp"
"$check" "$dir/core" || { echo "clean tree was refused"; exit 1; }
for header in '<QString>' '<QtCore/QObject>' '"QWidget"' '<unistd.h>' '<sys/stat.h>' '<windows.h>' '<pthread.h>' \
              '"../forms/MainForm.h"'; do
    printf '#include <vector>\n  #  include %s\n' "$header" > "$dir/core/sub/bad.h"
    if "$check" "$dir/core" 2>/dev/null; then echo "not caught: $header"; exit 1; fi
done
rm "$dir/core/sub/bad.h"
printf '#include "math/Factorize.h"\n# include "forms/MainForm.h"\n' > "$dir/core/math/bad.cpp"
if "$check" "$dir/core" 2>/dev/null; then echo "not caught: core/math including forms"; exit 1; fi
echo "include check catches every forbidden header and layer"
