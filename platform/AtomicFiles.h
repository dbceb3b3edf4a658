#pragma once
// STAND-IN: a minimal system AtomicWriter until the full one of platform/ is
// merged under this same name; the settings store is written through it.

#include "base/AtomicWrite.h"

namespace qv {

// The writer of this machine: a unique temporary beside the target, synced,
// then renamed over it.
AtomicWriter& systemAtomicWriter();

}  // namespace qv
