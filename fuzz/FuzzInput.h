#pragma once
// Taking a fuzzer's bytes apart into the pieces a target needs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    // One byte as a small number, 0 when the input is used up.
    std::uint8_t byte() {
        if (rest_.empty()) return 0;
        auto b = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    // The text up to the next line break (or the end).
    std::string field() {
        size_t k = rest_.find('\n');
        std::string f(rest_.substr(0, k));
        rest_.remove_prefix(k == std::string_view::npos ? rest_.size() : k + 1);
        return f;
    }
    std::string rest() {
        std::string r(rest_);
        rest_ = {};
        return r;
    }

private:
    std::string_view rest_;
};

}  // namespace qv::fuzz
