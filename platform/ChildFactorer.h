#pragma once
// The library's factorisation stages in a child process (quorvanta-factor):
// abandoning a task kills the child, so Stop answers at once.

#include <filesystem>

#include "math/HardFactorer.h"

namespace qv {

class ChildFactorer : public HardFactorer {
public:
    // The helper program: $QUORVANTA_FACTOR_HELPER, else beside the installed
    // program (../libexec/quorvanta/), else the one of the build tree.
    // The first one made in a process removes the scratch folders of children
    // that are gone.
    ChildFactorer();
    explicit ChildFactorer(std::filesystem::path helper);
    std::unique_ptr<HardFactorTask> start(const std::string& composite, unsigned threads) override;
    const std::filesystem::path& helper() const { return helper_; }

private:
    std::filesystem::path helper_;
};

}  // namespace qv
