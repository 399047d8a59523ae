// Real numbers through strtod/strtof and snprintf, which read and write the "C" locale's
// decimal point (the game never changes the locale).
#include "engine/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// What std::from_chars refuses and the C library would take: spaces, '+', hexadecimal.
bool acceptableRealText(std::string_view text) {
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t' ||
        text.front() == '\n')
        return false;
    return text.find_first_of("xX") == std::string_view::npos;
}

template <typename Real, typename Convert> bool parseReal(std::string_view text, Real& out, Convert convert) {
    if (!acceptableRealText(text))
        return false;
    const std::string copy(text); // the C functions need a terminated string
    char* end = nullptr;
    errno = 0;
    const Real value = convert(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || (errno == ERANGE && std::isinf(value)))
        return false;
    out = value;
    return true;
}

std::string printed(const char* format, int precision, double value) {
    char buffer[400]; // the longest fixed form of a double is about 330 characters
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    return buffer;
}

} // namespace

bool parseNumber(std::string_view text, double& out) {
    return parseReal(text, out, [](const char* s, char** end) { return std::strtod(s, end); });
}

bool parseNumber(std::string_view text, float& out) {
    return parseReal(text, out, [](const char* s, char** end) { return std::strtof(s, end); });
}

std::string formatShortest(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back exactly; 17 always do.
    std::string exponentForm;
    int digits = 1;
    for (; digits <= 17; ++digits) {
        exponentForm = printed("%.*e", digits - 1, value);
        if (std::strtod(exponentForm.c_str(), nullptr) == value)
            break;
    }
    const int exponent = std::atoi(exponentForm.c_str() + exponentForm.find('e') + 1);
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    const std::string fixedForm = printed("%.*f", decimals, value);
    return fixedForm.size() <= exponentForm.size() ? fixedForm : exponentForm;
}

} // namespace engine
