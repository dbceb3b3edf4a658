#pragma once
// Text widths in a font without laying texts out: the sum of per-character
// advances, when the font measures texts of those characters that way.

#include <QFont>
#include <functional>
#include <optional>
#include <string_view>

#include "base/TextAdvances.h"

namespace qv {

// The advances of chars in font (QFontMetricsF, per character), after a check
// that their sums agree with the font's own measurement (exact, by default
// QFontMetrics::horizontalAdvance) on every prefix of a few long texts of those
// characters and on every pair of them; nothing when any disagrees (kerning,
// shaping, fallback fonts, advances that are not whole 64ths of a pixel).
std::optional<TextAdvances> measureAdvances(const QFont& font, std::string_view chars,
                                            const std::function<int(const QString&)>& exact = {});

}  // namespace qv
