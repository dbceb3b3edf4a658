#pragma once
// Qt warns at every start when XDG_RUNTIME_DIR is not set (as under su, ssh or a
// bare container session). The program then sets it to a private folder of its
// own before Qt starts.

#include <string>

namespace qv {

// When XDG_RUNTIME_DIR is unset or empty: uses, or creates, base/quorvanta-runtime-<uid>
// if it is a real folder (not a link) owned by this user with mode 0700, else a new
// unique folder beside it, and sets XDG_RUNTIME_DIR to it. Returns the folder in
// use (empty when none could be made; Qt then warns as before). base defaults to
// $TMPDIR, else /tmp.
std::string ensureRuntimeFolder(const std::string& base = {});

}  // namespace qv
