#pragma once
// The pumping of a long computation: at the computing page's interval the
// progress line goes to the status bar and pending events run. Pumping is
// skipped when less than MinPumpMs passed since the last one, so that it never
// dominates the loop; the first interval always pumps.

#include <cstdint>
#include <string>

#include "forms/Host.h"
#include "forms/AppState.h"
#include "forms/Controls.h"

namespace qv {

class LongLoop {
public:
    static constexpr std::int64_t MinPumpMs = 20;

    LongLoop(Host& host, AppState& app, TStatusBar& status) : host_(host), app_(app), status_(status) {}

    // Called at every interval; progressLine is made only when it is shown.
    template <class MakeLine> void interval(MakeLine&& progressLine) {
        const std::int64_t now = host_.nowMs();
        if (pumped_ && now - last_ < MinPumpMs) return;
        pumped_ = true;
        last_ = now;
        status_.Panels[0] = progressLine();
        host_.processEvents();
    }

    bool stopped() const { return app_.StopFlag; }

private:
    Host& host_;
    AppState& app_;
    TStatusBar& status_;
    std::int64_t last_ = 0;
    bool pumped_ = false;
};

// "Ready 12 of 100 (12%)" and the like: percentages round halves to even.
std::string percentText(std::uint64_t part, std::uint64_t whole);

}  // namespace qv
