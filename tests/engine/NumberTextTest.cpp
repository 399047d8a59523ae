// The number text helpers against the standard library's own real forms, which this
// (native) toolchain has: the web toolchain's library lacks them and uses the helpers alone.
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Gives the reference text for a double, which the formatting test compares with formatShortest()
// on chosen values, on seeded random bit patterns and on plain numbers derived from them. to_chars
// writes no terminator, so the string ends at the returned pointer. The parsing test works from a
// table of texts and expected outcomes instead, and calls from_chars directly just for one float
// whose rounding is delicate.
std::string standardShortest(double value) {
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

TEST(NumberText, ShortestFormMatchesToChars) {
    // The shorter of fixed and scientific notation wins, and fixed wins a tie: 100000 becomes
    // 1e+05, while 0.001 is as long as 1e-03 and stays fixed. The list also holds both zeros and
    // the smallest and largest magnitudes.
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            -1.5,
                            0.1,
                            100,
                            1200,
                            123456,
                            1e5,
                            1e-4,
                            0.001,
                            640.5,
                            1e22,
                            1e21,
                            1.5e-7,
                            1e100,
                            1.0 / 3,
                            2.0 / 3,
                            123.456,
                            5e-324,
                            1.7976931348623157e308,
                            2.2250738585072014e-308,
                            0.30000000000000004,
                            9.999999999999999e22};
    for (double value : cases)
        EXPECT_EQ(engine::formatShortest(value), standardShortest(value)) << value;

    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        double value;
        const std::uint64_t pattern = bits(random);
        std::memcpy(&value, &pattern, sizeof value);
        // Random bits can form an infinity or a NaN; the texts of those are checked by name after
        // the loop.
        if (!std::isfinite(value))
            continue;
        // A failure prints the bit pattern, from which the exact value can be rebuilt.
        ASSERT_EQ(engine::formatShortest(value), standardShortest(value)) << pattern;
        // Numbers like the game's: positions and speeds with a few decimals.
        const double everyday =
            static_cast<double>(static_cast<std::int64_t>(pattern % 2000000) - 1000000) / 64;
        // The remainder is made signed before 1000000 is subtracted, as unsigned arithmetic would
        // wrap. The range is -15625 to just under 15625, in exact steps of 1/64.
        ASSERT_EQ(engine::formatShortest(everyday), standardShortest(everyday)) << everyday;
    }
    EXPECT_EQ(engine::formatShortest(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(engine::formatShortest(std::nan("")), "nan");
}

TEST(NumberText, ParsesWholeTextLikeFromChars) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // The whole text has to be a number: "1 ", "0x10" and "1.5abc" begin with one and are still
    // refused, as are a leading plus or space and a value too large for a double.
    const Case cases[] = {
        {"1.5", true, 1.5},  {"-2e3", true, -2000}, {"0", true, 0},       {".5", true, 0.5},
        {"1e400", false, 0}, {"", false, 0},        {"+1", false, 0},     {" 1", false, 0},
        {"1 ", false, 0},    {"0x10", false, 0},    {"1.5abc", false, 0}, {"abc", false, 0},
    };
    for (const Case& c : cases) {
        // No case in the table has the value -7, so an output that was written on failure would
        // show.
        double parsed = -7;
        EXPECT_EQ(engine::parseNumber(c.text, parsed), c.ok) << c.text;
        EXPECT_EQ(parsed, c.ok ? c.value : -7) << c.text; // untouched on failure
        float single = -7;
        EXPECT_EQ(engine::parseNumber(c.text, single), c.ok) << c.text;
        EXPECT_EQ(single, c.ok ? static_cast<float>(c.value) : -7.0f) << c.text;
    }
    double infinite = 0;
    EXPECT_TRUE(engine::parseNumber("inf", infinite));
    EXPECT_TRUE(std::isinf(infinite));
    // Floats round once, from the text, not through a double.
    float rounded = 0;
    // The text lies just above the midpoint between 1 and the next float. A double would drop the
    // final digits and land on the midpoint, which then rounds to 1; rounding once gives the float
    // above 1.
    ASSERT_TRUE(engine::parseNumber("1.00000005960464477539062500000001", rounded));
    float expected = 0;
    const char* text = "1.00000005960464477539062500000001";
    std::from_chars(text, text + std::strlen(text), expected);
    EXPECT_EQ(rounded, expected);

    int whole = 3;
    EXPECT_TRUE(engine::parseNumber("42", whole));
    EXPECT_EQ(whole, 42);
    // An integer parse stops at the point, which leaves text over, so the call fails and 42 stays.
    EXPECT_FALSE(engine::parseNumber("4.2", whole));
    EXPECT_EQ(whole, 42);
}

} // namespace
