// The numbers a move of the view writes: steps of whole notches to 3
// significant digits, the grid step nearest a spacing, and the shortest
// centre text within a quarter of a pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graph/ViewSteps.h"
#include "SignificantDigits.h"

using namespace qv;

namespace {


long double readBack(std::string text) {
    for (char& c : text)
        if (c == ',') c = '.';
    return std::strtold(text.c_str(), nullptr);
}

}  // namespace

TEST(ViewSteps, RoundSignificant) {
    struct Case {
        long double v;
        int digits;
        long double want;
    };
    const Case cases[] = {
        {0.0199999999999996L, 3, 0.02L}, {0.031251L, 3, 0.0313L}, {-12345.0L, 3, -12300.0L},
        {0.0L, 3, 0.0L},                {9.996L, 3, 10.0L},      {1.0e-30L, 3, 1.0e-30L},
    };
    for (const Case& c : cases) EXPECT_EQ(roundSignificant(c.v, c.digits), c.want) << static_cast<double>(c.v);
}

// Thirty notches out and thirty back in give the step of the start again;
// every notch is 1.25 times within 1 %, with at most 3 significant digits.
TEST(ViewSteps, NotchesComeBackToTheirStep) {
    for (long double base : {0.02L, 0.05L, 1.0L, 0.0123456L, 7.0L}) {
        SCOPED_TRACE(static_cast<double>(base));
        int index = 0;
        long double step = notchStep(base, 0);
        auto move = [&](int notches) {
            index += notches;
            const long double next = notchStep(base, index);
            const long double ratio = notches < 0 ? next / step : step / next;
            EXPECT_NEAR(static_cast<double>(ratio), 1.25, 0.0125) << index;
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.17Lg", next);
            EXPECT_LE(significantDigits(buf), 3) << buf;
            step = next;
        };
        for (int i = 0; i < 30; ++i) move(-1);
        for (int i = 0; i < 30; ++i) move(1);
        EXPECT_EQ(step, roundSignificant(base, 3));
    }
    EXPECT_EQ(notchStep(0.02L, 0), 0.02L);
    EXPECT_EQ(notchStep(0.02L, 1), 0.016L);
    EXPECT_EQ(notchStep(0.02L, -1), 0.025L);
}

TEST(ViewSteps, GridStepNearestTheKeptSpacing) {
    struct Case {
        long double step, reference, want;
    };
    const Case cases[] = {
        {0.02L, 50, 1},       // the first start: 50 pixels
        {0.025L, 50, 1},      // 40 pixels beat 80
        {0.0391L, 50, 2},     // 51.2 pixels beat 25.6
        {0.05L, 50, 2},       // 40 beats 100
        {16.2L, 50, 1000},    // 61.7 pixels
        {0.02L, 5, 0.2L},     // never under 10 pixels
        {0.02L, 0, 0.2L},     // no spacing kept: the least readable one
        {-0.05L, 20, 1},      // a mirrored view: the spacing of the step's size
        {1e-9L, 20, 2e-8L},
        {0, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.step));
        const long double g = gridStepNearest(c.step, c.reference);
        EXPECT_NEAR(static_cast<double>(g), static_cast<double>(c.want), static_cast<double>(c.want) * 1e-15);
        if (c.step != 0) EXPECT_GE(g / std::fabs(c.step), 10 * (1 - 1e-12L));
    }
}

TEST(ViewSteps, ShortestTextWithinAQuarterPixel) {
    struct Case {
        long double v, tolerance;
        const char* want;
    };
    const Case cases[] = {
        {0.39999999999999997L, 0.01L, "0,4"},
        {-1.7999999999999998L, 0.004L, "-1,8"},
        {1.7891L, 0.004L, "1,79"},
        {0.001L, 0.005L, "0"},
        {1234.56L, 10, "1230"},
        {1234.56L, 0.25L, "1234,6"},  // 1235 is 0,44 away
        {-0.000123L, 1e-7L, "-0,000123"},
        {1000000.0000000012L, 2.5e-10L, "1000000,000000001"},
        {5e20L, 1e18L, "5E20"},
        {-2.5e-7L, 1e-9L, "-2,5E-7"},
    };
    for (const Case& c : cases) {
        const std::string t = shortestTextWithin(c.v, c.tolerance, ',');
        EXPECT_EQ(t, c.want) << static_cast<double>(c.v);
        if (t.find('E') == std::string::npos) EXPECT_LE(std::fabs(readBack(t) - c.v), c.tolerance) << t;
    }
}
