#pragma once
// For tests that draw with Qt Gui: one session (the application that fonts
// and images need) for the whole test program, however many files use it, and
// a plotter host that shows no box.

#include <gtest/gtest.h>

#include <memory>

#include "GuiSession.h"
#include "graph/BuildGraph.h"

namespace qv::test {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { session_ = std::make_unique<GuiSession>(); }
    void TearDown() override { session_.reset(); }

private:
    std::unique_ptr<GuiSession> session_;
};
inline ::testing::Environment* const gGuiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

class SilentHost : public GraphHost {
public:
    void showBox(const GraphMessage&) override {}
};

}  // namespace qv::test
