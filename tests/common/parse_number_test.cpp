/*
 * Pins down which texts count as a number and which value they give, for floating-point and
 * integer types and for the two syntax options. A text is accepted or refused as a whole: an empty
 * optional stands for a refusal, so leftover characters, blanks and values out of range all end
 * the same way. Expected values come from literals, from numeric_limits or from std::from_chars.
 */
#include "common/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

using common::NumberSyntax;
using common::ParseNumber;

// Differs from the default syntax in refusing a leading plus; a minus is still read.
constexpr NumberSyntax kBare{.plusSign = false};
constexpr NumberSyntax kSpecial{.plusSign = false, .infinityAndNan = true};

TEST(ParseNumber, WholeTokensInPlainNotation)
{
    // Each text is read as double and as float, and both types must agree on whether it is a
    // number.
    const struct {
        std::string_view text;
        std::optional<double> value;
    } cases[] = {{"12", 12.0},     {"-1.5", -1.5},   {"+2", 2.0},     {".5", 0.5},       {"5.", 5.0},
                 {"-.25", -0.25},  {"1e3", 1000.0},  {"1E-2", 0.01},  {"0.1", 0.1},      {"123456789.012345", 123456789.012345},
                 {"", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"+-1", std::nullopt},
                 {"--1", std::nullopt}, {"1e", std::nullopt}, {"12abc", std::nullopt}, {"1,5", std::nullopt},
                 {"0x10", std::nullopt}, {"inf", std::nullopt}, {"-nan", std::nullopt}, {"1e999", std::nullopt},
                 {" 1", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumber<double>(c.text), c.value) << '"' << c.text << '"';
        const auto f = ParseNumber<float>(c.text);
        EXPECT_EQ(f.has_value(), c.value.has_value()) << '"' << c.text << '"';
        // The float must equal the double narrowed to float, so 0.1 is compared with 0.1F and not
        // with the double 0.1.
        if (f && c.value)
            EXPECT_EQ(*f, static_cast<float>(*c.value)) << '"' << c.text << '"';
    }
}

TEST(ParseNumber, ShortDecimalsRoundLikeTheGeneralConversion)
{
    // The quick path for the writers' own form must give the same double as from_chars.
    for (std::string_view text : {"0.1", "-0.3", "2.675", "0.000000000000001", "999999999999999", "1.000000000000005",
                                  "9007199254740993", "-0", "0.30000000000000004"}) {
        // Some texts need rounding: 9007199254740993 is 2^53 + 1, which no double holds, so both
        // conversions must settle on the same neighbour.
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto read = ParseNumber<double>(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, expected) << text;
        // Negative zero compares equal to zero, so a lost sign would pass the comparison above.
        EXPECT_EQ(std::signbit(*read), std::signbit(expected)) << text;
    }
}

TEST(ParseNumber, IntegersKeepTheirTypesRange)
{
    EXPECT_EQ(ParseNumber<std::int32_t>("2147483647"), 2147483647);
    EXPECT_EQ(ParseNumber<std::int32_t>("-2147483648"), std::numeric_limits<std::int32_t>::min());
    // One above the largest 32-bit signed value is refused, neither wrapped nor clamped.
    EXPECT_EQ(ParseNumber<std::int32_t>("2147483648"), std::nullopt);
    EXPECT_EQ(ParseNumber<std::int32_t>("+7"), 7);
    EXPECT_EQ(ParseNumber<std::int32_t>("+-7"), std::nullopt);
    EXPECT_EQ(ParseNumber<std::int32_t>("1.0"), std::nullopt);
    EXPECT_EQ(ParseNumber<std::uint32_t>("4294967295"), 4294967295u);
    EXPECT_EQ(ParseNumber<std::uint32_t>("-1"), std::nullopt);
    // An unsigned type refuses the minus itself, even where the value would be zero.
    EXPECT_EQ(ParseNumber<std::uint64_t>("-0"), std::nullopt);
}

TEST(ParseNumber, SyntaxOptions)
{
    EXPECT_EQ(ParseNumber<int>("+7", kBare), std::nullopt);
    EXPECT_EQ(ParseNumber<int>("-7", kBare), -7);
    EXPECT_EQ(ParseNumber<double>("+0.5", kSpecial), std::nullopt);
    EXPECT_EQ(ParseNumber<double>("0.5", kSpecial), 0.5);
    EXPECT_EQ(ParseNumber<double>("-inf", kSpecial), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseNumber<double>("infinity", kSpecial), std::numeric_limits<double>::infinity());
    // NaN is unequal to itself, so it is tested with isnan instead of being compared with an
    // expected value.
    const auto nan = ParseNumber<double>("nan", kSpecial);
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
    // Accepting the word for infinity does not turn an overflowing number into one.
    EXPECT_EQ(ParseNumber<double>("1e999", kSpecial), std::nullopt);
    EXPECT_EQ(ParseNumber<double>("", kSpecial), std::nullopt);
}

} // namespace
