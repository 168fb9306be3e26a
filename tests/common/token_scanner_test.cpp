/*
 * Checks a scanner that walks through a text by tokens, numbers, literals and lines. Each test
 * drives one scanner through its text, so every expectation depends on the position the calls
 * before it left. A read that fails must leave that position alone, which the next call then
 * proves.
 */
#include "common/token_scanner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

using common::TokenScanner;

TEST(TokenScanner, SplitsAtEveryKindOfWhiteSpaceAndCountsLines)
{
    TokenScanner in("a\tb\r\n\vc\f\n\n d  \n");
    const struct {
        std::string_view token;
        std::size_t line;
    } expected[] = {{"a", 1}, {"b", 1}, {"c", 2}, {"d", 4}, {"", 5}};
    for (const auto& e : expected) {
        EXPECT_EQ(in.Next(), e.token);
        EXPECT_EQ(in.Line(), e.line) << e.token;
    }
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.EndsInToken());
    EXPECT_TRUE(TokenScanner("1 2").EndsInToken());
    EXPECT_FALSE(TokenScanner("").EndsInToken());
}

TEST(TokenScanner, NumbersAreReadLikeStreamExtraction)
{
    TokenScanner in("  1.5e2x -3//4 +7 -2 .5e 5e+ 1e999 ");
    EXPECT_EQ(in.ReadNumber<float>(), 150.0F);
    EXPECT_EQ(in.ReadNumber<float>(), std::nullopt) << "no digits: nothing consumed";
    EXPECT_TRUE(in.ReadLiteral("x"));
    EXPECT_EQ(in.ReadNumber<std::int32_t>(), -3);
    // The text goes on with "//4", so "/4" does not match and both slashes stay for the next call.
    EXPECT_FALSE(in.ReadLiteral("/4"));
    EXPECT_TRUE(in.ReadLiteral("//"));
    EXPECT_EQ(in.ReadNumber<std::int32_t>(), 4);
    EXPECT_EQ(in.ReadNumber<std::uint32_t>(), 7u);
    EXPECT_EQ(in.ReadNumber<std::uint32_t>(), std::nullopt) << "unsigned numbers take no minus";
    EXPECT_EQ(in.ReadNumber<std::int32_t>(), -2);
    EXPECT_EQ(in.ReadNumber<float>(), 0.5F) << "an exponent without digits is not part of the number";
    EXPECT_EQ(in.Next(), "e");
    EXPECT_EQ(in.ReadNumber<float>(), 5.0F);
    EXPECT_EQ(in.Next(), "e+");
    EXPECT_EQ(in.ReadNumber<float>(), std::nullopt) << "beyond float";
    EXPECT_EQ(in.Next(), "1e999");
    EXPECT_TRUE(in.AtEnd());
}

TEST(TokenScanner, SkipLineCountsTheLineItEnds)
{
    TokenScanner in("# a comment 1 2\n3\nno line end");
    in.SkipLine();
    EXPECT_EQ(in.Line(), 2u);
    EXPECT_EQ(in.ReadNumber<std::int32_t>(), 3);
    in.SkipLine();
    in.SkipLine();
    EXPECT_EQ(in.Line(), 3u);
    EXPECT_TRUE(in.AtEnd());
}

} // namespace
