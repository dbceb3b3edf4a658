#!/usr/bin/env bash
# The include check must pass a clean tree and fail on each kind of forbidden
# header, on an include that goes up the layers, and on a layer or link that the
# build does not declare: the layer graph it checks is the one in the fixture's
# CMakeLists.txt, so changing that file changes what passes.
set -u
check="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
core="$dir/core"
mkdir -p "$core/sub" "$core/base" "$core/math" "$core/expr" "$core/graph" "$core/export" "$core/forms"
layers() {  # the fixture's layer graph, written as core/CMakeLists.txt writes it
  cat > "$core/CMakeLists.txt" <<CMAKE
# A layer's links give what it may include.
function(quorvanta_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "" "SOURCES;DEPS")
endfunction()
quorvanta_layer(base SOURCES
  DecimalText.cpp)
quorvanta_layer(sub DEPS quorvanta_base SOURCES Sub.cpp)
quorvanta_layer(math DEPS quorvanta_base SOURCES Primes.cpp)
quorvanta_layer(expr DEPS quorvanta_base SOURCES Recognition.cpp)
quorvanta_layer(export DEPS quorvanta_base $1 SOURCES TransferTable.cpp)  # quorvanta_math in a comment
quorvanta_layer(graph
  DEPS quorvanta_expr   # and through it base
  SOURCES BuildGraph.cpp)
quorvanta_layer(forms DEPS quorvanta_math quorvanta_graph quorvanta_export SOURCES MainForm.cpp)
CMAKE
}
layers ""
printf '#include <string>\n#include "base/DecimalText.h"\n#include <filesystem>\n' > "$core/sub/ok.cpp"
printf '#include "base/DecimalText.h"\n#include "math/Primes.h"\n' > "$core/math/ok.cpp"
printf '#include "base/Failure.h"\n#include "expr/Recognition.h"\n#include "graph/Canvas.h"\n' > "$core/graph/ok.cpp"
printf '#include "math/Primes.h"\n#include "base/Failure.h"\n#include "forms/MainForm.h"\n' > "$core/forms/ok.cpp"
"$check" "$core" || { echo "clean tree was refused"; exit 1; }

refused() {  # $1: what the tree now holds that must be refused
  if "$check" "$core" 2>/dev/null; then echo "not caught: $1"; exit 1; fi
}
for header in '<QString>' '<QtCore/QObject>' '"QWidget"' '<unistd.h>' '<sys/stat.h>' '<windows.h>' '<pthread.h>' \
              '"../forms/MainForm.h"'; do
    printf '#include <vector>\n  #  include %s\n' "$header" > "$core/sub/bad.h"
    refused "$header"
done
rm "$core/sub/bad.h"

for bad in 'math:forms/MainForm.h' 'math:expr/Recognition.h' 'graph:math/Primes.h' 'export:math/Primes.h' \
           'base:math/Primes.h'; do
    printf '#include "base/DecimalText.h"\n# include "%s"\n' "${bad#*:}" > "$core/${bad%%:*}/bad.cpp"
    refused "core/${bad%%:*} including ${bad#*:}"
    rm "$core/${bad%%:*}/bad.cpp"
done

# A link added in CMake allows the include; without it the same file is refused.
printf '#include "math/Primes.h"\n' > "$core/export/uses_math.cpp"
refused "core/export including math while CMake links export to base only"
layers quorvanta_math
"$check" "$core" || { echo "core/export including math was refused although CMake links it"; exit 1; }
rm "$core/export/uses_math.cpp"
layers ""

# A folder the build does not know, and a tree without its layer graph.
mkdir "$core/plot"
refused "core/plot, which no quorvanta_layer() declares"
rmdir "$core/plot"
"$check" "$core" || { echo "clean tree was refused at the end"; exit 1; }
rm "$core/CMakeLists.txt"
refused "a core without CMakeLists.txt"
echo "include check catches every forbidden header and layer, following the build's layer graph"
