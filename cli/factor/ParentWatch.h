#pragma once
// The factoring child ends with the program that started it, however that
// ends: the parent-death signal where it can be set, and in any case the end
// of the pipe the parent holds open (every descriptor of a process closes when
// it dies, kill -9 included). On each end it can run code for (its parent
// gone, a signal, its own return) it removes the scratch folder it works in.

namespace qv {

// The environment the parent sets for the child.
constexpr const char* FactorLifelineVariable = "QUORVANTA_FACTOR_LIFELINE";  // descriptor of the parent's pipe
constexpr const char* FactorParentVariable = "QUORVANTA_FACTOR_PARENT";      // pid, when the death signal may be set
constexpr const char* FactorScratchVariable = "QUORVANTA_FACTOR_SCRATCH";    // the scratch folder

// Call first thing in main, before any thread starts: blocks the ending
// signals in every thread to come and starts the thread that watches them.
void watchParent();

}  // namespace qv
