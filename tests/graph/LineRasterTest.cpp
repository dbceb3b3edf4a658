// Lines as pixels, and lines to far points cut down to the picture's frame.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "graph/LineRaster.h"

namespace qv {
namespace {

using Pixels = std::vector<std::pair<std::int64_t, std::int64_t>>;

// Collects the pixels in the order the callback receives them, so the comparisons below also pin
// direction and repeats: (2,5) to (2,2) must come out with y falling.
Pixels raster(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, PenStyle style = PenStyle::Solid) {
    Pixels out;
    rasterLine(x1, y1, x2, y2, style, [&](std::int64_t x, std::int64_t y) { out.emplace_back(x, y); });
    return out;
}

TEST(RasterLineTest, BothEndsAreDrawnAndEveryStepIsOnePixel) {
    EXPECT_EQ(raster(3, 3, 3, 3), (Pixels{{3, 3}}));
    EXPECT_EQ(raster(0, 0, 3, 0), (Pixels{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(raster(2, 5, 2, 2), (Pixels{{2, 5}, {2, 4}, {2, 3}, {2, 2}}));
    EXPECT_EQ(raster(0, 0, 3, 3), (Pixels{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    // Nine rows but one column apart, so the longer axis sets the count: 10 pixels, one for each y
    // from 0 to 9. The loop can compare y with the index because the line starts at y = 0.
    Pixels steep = raster(10, 0, 11, 9);
    ASSERT_EQ(steep.size(), 10u);
    EXPECT_EQ(steep.front(), (std::pair<std::int64_t, std::int64_t>{10, 0}));
    EXPECT_EQ(steep.back(), (std::pair<std::int64_t, std::int64_t>{11, 9}));
    for (size_t i = 0; i < steep.size(); ++i) EXPECT_EQ(steep[i].second, static_cast<std::int64_t>(i));
}

TEST(RasterLineTest, DottedLineKeepsOnePixelOfThree) {
    EXPECT_EQ(raster(5, 1, 5, 10, PenStyle::Dot), (Pixels{{5, 1}, {5, 4}, {5, 7}, {5, 10}}));
}

TEST(ClipToFrameTest, SegmentsAreCutAlongTheirOwnDirection) {
    struct Case {
        Segment in;
        std::optional<Segment> out;
    };
    // The span from -Far to Far is 2^62, which still fits in 64 signed bits, but multiplying it by
    // a frame size such as 100 would not.
    constexpr std::int64_t Far = std::int64_t(1) << 61;
    // For a 100 x 100 picture the frame runs from -1 to 100, one pixel outside on each side. In
    // the last case x is 0.5 at y = 0, so it rounds to 0 at y = -1 and to 1 at y = 100.
    const Case cases[] = {
        {{0, 0, 99, 99}, Segment{0, 0, 99, 99}},          // inside: unchanged
        {{-1, -1, 100, 100}, Segment{-1, -1, 100, 100}},  // the frame itself still counts as inside
        {{-50, 10, -5, 20}, std::nullopt},                // wholly left of the frame
        {{10, 200, 20, 300}, std::nullopt},               // wholly below
        {{-100, 50, 200, 50}, Segment{-1, 50, 100, 50}},  // across, both ends cut
        {{50, 50, 50, Far}, Segment{50, 50, 50, 100}},
        {{0, 0, 1, Far}, Segment{0, 0, 0, 100}},          // so steep that it leaves in its own column
        {{0, 100, 1, -Far}, Segment{0, 100, 0, -1}},
        {{-Far, -Far, Far, Far}, Segment{-1, -1, 100, 100}},
        {{0, -Far, 1, Far}, Segment{0, -1, 1, 100}},      // through the picture, from far above to far below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in.x1) + "," + std::to_string(c.in.y1) + " - " + std::to_string(c.in.x2) + "," +
                     std::to_string(c.in.y2));
        auto got = clipToFrame(c.in, 100, 100);
        // Must stop the test on a mismatch, since c.out is dereferenced below whenever got holds a
        // segment.
        ASSERT_EQ(got.has_value(), c.out.has_value());
        if (!got) continue;
        EXPECT_EQ(got->x1, c.out->x1);
        EXPECT_EQ(got->y1, c.out->y1);
        EXPECT_EQ(got->x2, c.out->x2);
        EXPECT_EQ(got->y2, c.out->y2);
    }
}

TEST(DrawLinePixelsTest, OnlyPixelsOfThePictureArePlotted) {
    std::vector<std::pair<int, int>> seen;
    // The line covers x from -5 to 5, and only 0 to 3 lie inside the width of 4.
    drawLinePixels({-5, 2, 5, 2}, 4, 4, PenStyle::Solid, [&](int x, int y) { seen.emplace_back(x, y); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}, {3, 2}}));
}

}  // namespace
}  // namespace qv
