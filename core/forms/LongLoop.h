#pragma once
// The pumping of a long computation: at the computing page's interval the
// progress line goes to the status bar and pending events run. Pumping is
// skipped when less than MinPumpMs passed since the last one, so that it never
// dominates the loop; the first interval always pumps.

#include <cstdint>
#include <string>

#include "forms/Host.h"
#include "forms/MainForm.h"

namespace qv {

class LongLoop {
public:
    static constexpr std::int64_t MinPumpMs = 20;

    explicit LongLoop(TMainForm& form) : form_(form) {}

    // Called at every interval; progressLine is made only when it is shown.
    template <class MakeLine> void interval(MakeLine&& progressLine) {
        const std::int64_t now = form_.host().nowMs();
        if (pumped_ && now - last_ < MinPumpMs) return;
        pumped_ = true;
        last_ = now;
        form_.StatusBar1.Panels[0] = progressLine();
        form_.host().processEvents();
    }

    bool stopped() const { return form_.app().StopFlag; }

private:
    TMainForm& form_;
    std::int64_t last_ = 0;
    bool pumped_ = false;
};

// "Ready 12 of 100 (12%)" and the like: percentages round halves to even.
std::string percentText(std::uint64_t part, std::uint64_t whole);

}  // namespace qv
