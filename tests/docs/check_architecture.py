#!/usr/bin/env python3
"""docs/ARCHITECTURE.md quotes the worked example of tests/ui/ExampleWindowTest.cpp
word for word: the lines between "// [example]" and "// [example end]" stand
in one of the document's code blocks, so that the example a reader copies is
the one a test compiles and runs."""

import re
import sys


def main(doc_path, source_path):
    source = open(source_path, encoding="utf-8").read()
    m = re.search(r"^// \[example\]\n(.*?)^// \[example end\]\n", source, re.S | re.M)
    if not m:
        print(f"{source_path}: no example between the marks", file=sys.stderr)
        return 1
    example = m.group(1).strip("\n")
    doc = open(doc_path, encoding="utf-8").read()
    blocks = [b.strip("\n") for b in re.findall(r"^```cpp\n(.*?)^```", doc, re.S | re.M)]
    if example not in blocks:
        print(f"{doc_path} does not quote the example of {source_path} as it stands", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
