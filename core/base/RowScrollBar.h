#pragma once
// The vertical scroll bar of a table of any length, whose values stand for the
// first row in view. Up to Steps rows a value is a row; past them the bar's
// values are spread over the rows in proportion, so that its ends are still the
// table's ends and every value stands for a band of neighbouring rows.

#include <algorithm>
#include <cstdint>

namespace qv {

struct RowScrollBar {
    // The bar's own range: a slider's int counts this far with room to spare.
    static constexpr std::int64_t Steps = std::int64_t{1} << 30;

    std::int64_t rows = 0;        // rows of the table
    std::int64_t rowsInView = 1;  // rows the view shows whole

    // The first row in view when the last row stands at the bottom.
    constexpr std::int64_t lastTop() const { return std::max<std::int64_t>(0, rows - std::max<std::int64_t>(1, rowsInView)); }
    // Whether a value of the bar stands for more than one row.
    constexpr bool scaled() const { return lastTop() > Steps; }
    constexpr int maximum() const { return static_cast<int>(std::min(lastTop(), Steps)); }

    // The value of the band that holds the first row top (taken into the table).
    constexpr int valueOf(std::int64_t top) const {
        const std::int64_t last = lastTop();
        top = std::clamp<std::int64_t>(top, 0, last);
        if (!scaled()) return static_cast<int>(top);
        return static_cast<int>(static_cast<unsigned __int128>(top) * Steps / static_cast<unsigned __int128>(last));
    }
    // The first row of value's band, rounded up so that valueOf gives value
    // back: the bar is never set back a step after a drag.
    constexpr std::int64_t topOf(int value) const {
        const std::int64_t v = std::clamp<std::int64_t>(value, 0, maximum());
        if (!scaled()) return v;
        const auto last = static_cast<unsigned __int128>(lastTop());
        return static_cast<std::int64_t>((static_cast<unsigned __int128>(v) * last + Steps - 1) / Steps);
    }
    // A page of rows in values of the bar, at least one.
    constexpr int pageStep() const {
        const std::int64_t page = std::max<std::int64_t>(1, rowsInView);
        if (!scaled()) return static_cast<int>(std::min(page, Steps));
        return static_cast<int>(std::max<std::int64_t>(
            1, static_cast<std::int64_t>(static_cast<unsigned __int128>(page) * Steps / static_cast<unsigned __int128>(lastTop()))));
    }
};

}  // namespace qv
