#pragma once
// The program's priority levels on Linux: nice values 19, 10, 0, -5, -10, -20
// for the levels 0 to 5, set on every thread of the process (a nice value
// belongs to one thread here, and Qt has started threads of its own before the
// program's code runs).

#include <array>
#include <string>

#include "forms/ProcessPriority.h"

namespace qv {

class LinuxProcessPriority : public ProcessPriority {
public:
    static constexpr std::array<int, 6> NiceOfLevel{19, 10, 0, -5, -10, -20};
    // Without privileges a lower nice value is refused (also going back up after
    // a lower level); every thread then keeps the value it had.
    bool apply(int level, std::string& reason) override;
};

}  // namespace qv
