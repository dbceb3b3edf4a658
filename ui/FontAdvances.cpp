#include "FontAdvances.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qv {

namespace {

// Texts to check the sums on: every ordered pair of the characters, lists of
// numbers written as the divisors grid writes them (with the separator once
// and, as in its width test, twice), and pseudo-random runs of the characters.
std::vector<std::string> checkTexts(std::string_view chars) {
    std::vector<std::string> texts;
    std::string pairs;
    for (char a : chars)
        for (char b : chars) pairs.append({a, b});
    texts.push_back(pairs);
    const bool lists = chars.find_first_not_of("0123456789, ") == std::string_view::npos && chars.size() == 12;
    if (lists) {
        std::string once, twice;
        for (std::uint64_t n = 1; n <= 4294967295u; n = n * 7 + 3) {
            once += std::to_string(n) + ", ";
            twice += std::to_string(n) + ", , ";
        }
        texts.push_back(once);
        texts.push_back(twice);
    }
    std::uint32_t seed = 12345;
    for (int t = 0; t < 3; ++t) {
        std::string run;
        for (int i = 0; i < 300; ++i) {
            seed = seed * 1664525u + 1013904223u;
            run += chars[(seed >> 16) % chars.size()];
        }
        texts.push_back(run);
    }
    return texts;
}

}  // namespace

std::optional<TextAdvances> measureAdvances(const QFont& font, std::string_view chars,
                                            const std::function<int(const QString&)>& exact) {
    if (chars.empty()) return std::nullopt;
    const QFontMetricsF metrics(font);
    const QFontMetrics whole(font);
    auto measure = exact ? exact : [&whole](const QString& s) { return whole.horizontalAdvance(s); };

    TextAdvances advances;
    for (char c : chars) {
        const double units = metrics.horizontalAdvance(QChar(static_cast<unsigned char>(c))) * 64;
        if (!(units >= 0) || std::fabs(units - std::round(units)) > 1e-6) return std::nullopt;
        advances.units[static_cast<unsigned char>(c)] = static_cast<std::int32_t>(std::lround(units));
    }
    // Every short prefix, then every fifth: a rounding that drifts with length shows on either.
    for (const std::string& text : checkTexts(chars))
        for (size_t n = 1; n <= text.size(); n += n < 64 || n == text.size() ? 1 : std::min<size_t>(5, text.size() - n)) {
            const std::string_view prefix(text.data(), n);
            if (measure(QString::fromLatin1(prefix.data(), static_cast<qsizetype>(n))) != advances.width(prefix))
                return std::nullopt;
        }
    return advances;
}

}  // namespace qv
