#pragma once
// The desktop calculators that Tools > calc looks for, first found first; the
// message for none found names them.

#include <array>
#include <string>

namespace qv {

inline constexpr std::array<const char*, 8> DesktopCalculators = {
    "gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "qalculate-qt", "mate-calc", "speedcrunch", "xcalc"};

inline std::string desktopCalculatorList() {
    std::string list;
    for (const char* name : DesktopCalculators) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

}  // namespace qv
