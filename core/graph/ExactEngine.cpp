/*
 * Holds one unowned engine pointer, null until a program installs one.
 */
#include "graph/ExactEngine.h"

namespace qv {

namespace {
const ExactEngine* installed = nullptr;
}

const ExactEngine* exactEngine() { return installed; }
void installExactEngine(const ExactEngine* engine) { installed = engine; }

}  // namespace qv
