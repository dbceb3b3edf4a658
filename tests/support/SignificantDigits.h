#pragma once
// The significant digits of a field's number text ("0,0125" has 3, "1,25E-5" has 3).

#include <string>

inline int significantDigits(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c == 'E') break;
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits.push_back(c);
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return static_cast<int>(digits.size());
}
