#pragma once
// The atomic writer of this machine: each file is written into a temporary of
// its own beside the target (created with O_EXCL | O_NOFOLLOW, so that nothing
// planted at that name is ever written through), synced and renamed over the
// target; the folder is synced after the rename. On any failure the temporary
// is removed, so a full disk leaves neither an empty nor a partial file.
// A target that is a link stays one: its final target is replaced, in that
// target's folder. A folder, device or pipe in the target's place is refused.
// Temporaries are named ".NAME.PID-RANDOM.tmp" and locked (flock) by their
// writer while it writes: Ctrl+C removes those of this process before it ends
// (exit status 130), and each write removes those in its folder whose lock it
// can take, whose writer is gone; never one by its age alone.

#include <functional>
#include <memory>
#include <string>

#include "base/AtomicWrite.h"

namespace qv {

// The writer every part of the program uses.
AtomicWriter& systemAtomicWriter();

// A writer whose temporary names end with the texts that suffix returns in
// turn (random ones in the system writer); for tests that plant files there.
std::unique_ptr<AtomicWriter> makeAtomicWriter(std::function<std::string()> suffix);

}  // namespace qv
