#pragma once
// The scheduling priority of the program's own process, in the program's six
// levels: 0 idle, 1 below normal, 2 normal, 3 above normal, 4 high, 5 highest.
// platform/ maps them onto the system; tests use a double.

#include <string>

namespace qv {

class ProcessPriority {
public:
    static constexpr int MinLevel = 0, MaxLevel = 5;
    virtual ~ProcessPriority() = default;
    // Sets the level for the whole process; false with the system's reason when
    // it refused, and the process then keeps the level it had.
    virtual bool apply(int level, std::string& reason) = 0;
};

}  // namespace qv
