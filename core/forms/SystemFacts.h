#pragma once
// What the splash and About windows tell about the computer: the system's name
// and build and the amount of memory. The platform layer reads them from the
// operating system; tests use a double.

#include <cstdint>
#include <string>

#include "i18n/FailureText.h"
#include "i18n/LocaleNumbers.h"

namespace qv {

class SystemFacts {
public:
    virtual ~SystemFacts() = default;
    // The system's product name; empty when nothing names it.
    virtual std::string productName() = 0;
    // The system's build; empty when unknown.
    virtual std::string buildNumber() = 0;
    // Total physical memory in whole kilobytes.
    virtual std::uint64_t totalMemoryKB() = 0;
    // Each of them throws when the system could not be asked at all; a fact that
    // is simply missing is no failure.
};

// The memory amount as both windows write it: kilobytes grouped as the
// language's locale groups digits, and the language's unit.
inline std::string memoryAmountText(std::uint64_t kb, const Language& L) {
    return groupedDigits(kb, L) + " " + textOr(L, "MemoryUnit", "KB");
}

}  // namespace qv
