#pragma once
// A process priority for window tests: records every level asked for and
// refuses those it is told to, as a system without privileges refuses a
// higher priority.

#include <set>
#include <string>
#include <vector>

#include "forms/ProcessPriority.h"

namespace qv::test {

class FakePriority : public ProcessPriority {
public:
    std::vector<int> asked;
    std::set<int> refused;
    int level = 2;  // what the process runs at

    bool apply(int l, std::string& reason) override {
        asked.push_back(l);
        if (refused.count(l)) {
            reason = "Permission denied";
            return false;
        }
        level = l;
        return true;
    }
};

}  // namespace qv::test
