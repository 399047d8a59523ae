// Numbers from and to text, the same on every toolchain: some standard libraries have only
// the integer forms of std::from_chars and std::to_chars, so the real forms are built on
// the C library here.
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// The whole of `text` as a number: false (and `out` untouched) for empty text, anything
// left over, a leading '+' or space, or a value out of range. Reals read the decimal and
// exponent forms, "inf" and "nan", never hexadecimal.
template <std::integral Integer> bool parseNumber(std::string_view text, Integer& out) {
    const char* end = text.data() + text.size();
    Integer parsed{};
    auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end || text.empty())
        return false;
    out = parsed;
    return true;
}
bool parseNumber(std::string_view text, double& out);
bool parseNumber(std::string_view text, float& out);

// The shortest text that reads back as exactly `value`, in fixed or exponent form, whichever
// is shorter (fixed on a tie), as std::to_chars writes it; "inf", "-inf" or "nan" otherwise.
std::string formatShortest(double value);

} // namespace engine
