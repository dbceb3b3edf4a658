#pragma once
// Stand-in for the system's atomic writer until the real one lands: a temporary
// beside the target, synced and renamed over it.

#include "base/AtomicWrite.h"

namespace qv {

AtomicWriter& systemAtomicWriter();

}  // namespace qv
