/*
 * Checks by tables how a number is read from the start of a text, ignoring what follows it. Text
 * with no number at the start gives 0 rather than an error.
 */
#include "common/leading_number.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using common::ReadLeadingInteger;
using common::ReadLeadingReal;

// Leading white space and one sign are accepted, but digits must follow the sign directly, so "-
// 4" is 0. Values out of range stop at the limit: 2147483648 becomes INT_MAX.
TEST(LeadingNumber, IntegerRule)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {{"2", 2},     {"1abc", 1},  {"  +3", 3},   {"\t-2x", -2},  {"abc", 0},
                 {"", 0},      {"- 4", 0},   {"007", 7},    {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
                 // Markora's Go fields read their text by the same rule.
                 {"12abc", 12}, {"  -3", -3}, {"+7", 7},    {"x5", 0},      {" 4 2", 4},
                 {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"2147483648", INT_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadLeadingInteger(c.text), c.value) << '"' << c.text << '"';
}

// An exponent without digits is ignored, so "1e" is 1. Too large a value gives 0 here, not a limit
// as with integers. Only a point separates decimals, so "3,5" is 3.
TEST(LeadingNumber, RealRule)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {{"4.800000", 4.8}, {" -1.5e2x", -150.0}, {"+2", 2.0}, {".5", 0.5},   {"5.", 5.0},
                 {"1e", 1.0},       {"abc", 0.0},        {"", 0.0},   {"-.e3", 0.0}, {"0x10", 0.0},
                 {"inf", 0.0},      {"1e999", 0.0},      {"3,5", 3.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ReadLeadingReal(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
