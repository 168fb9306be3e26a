/*
 * Checks how a label's low bits choose its drawing colour: bit 0 adds red, bit 1 green and bit 2
 * blue.
 */
#include "markora/model/marker_drawing.h"

#include <gtest/gtest.h>

namespace markora {
namespace {

TEST(MarkerDrawing, LabelColoursComeFromTheThreeLowestBits)
{
    // 9 is binary 1001, whose low bits 001 give red. Negative labels are black, although the low
    // bits of -6 are 010.
    const std::pair<int, common::Rgb> cases[] = {
        {0, {0, 0, 0}},       {1, {255, 0, 0}},     {2, {0, 255, 0}},       {3, {255, 255, 0}},
        {4, {0, 0, 255}},     {5, {255, 0, 255}},   {6, {0, 255, 255}},     {7, {255, 255, 255}},
        {9, {255, 0, 0}},     {14, {0, 255, 255}},  {-1, {0, 0, 0}},        {-6, {0, 0, 0}},
    };
    for (const auto& [label, colour] : cases)
        EXPECT_EQ(LabelColour(label), colour) << label;
}

} // namespace
} // namespace markora
