/*
 * Pins the bounds checks of a marker list and the menu texts that belong to the joint codes.
 */
#include "markora/model/marker.h"

#include <gtest/gtest.h>

namespace markora {
namespace {

TEST(MarkerList, IndexOutsideTheListThrowsAndChangesNothing)
{
    CMarkerList list{{1, 2, false, NOT_ASSIGNED, 0}, {3, 4, false, PELVIS, 9}};
    const CMarkerList before = list;
    EXPECT_THROW(list[2], std::out_of_range);
    // Index 2 is the first one past a list of two, and a refused erase must not have moved an
    // element.
    EXPECT_THROW(list.erase(2), std::out_of_range);
    EXPECT_EQ(list, before);
    list.erase(0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].x, 3);
}

TEST(JointLabel, CodesAndMenuTexts)
{
    const std::pair<std::int32_t, std::string_view> table[] = {
        {1, "NOT ASSIGNED"}, {2, "PELVIS  (panva)"}, {3, "FEMUR  (stehenna kost)"},
        {4, "LOWER_LEG (kosti lytka)"}, {5, "FOOT (lave chodidlo)"}, {6, "TALUS (talus)"},
        {7, "TOE (prsty)"}, {0, ""}, {8, ""}, {-3, ""},
    };
    // 0, 8 and -3 lie outside the codes 1 to 7 and give an empty text instead of an error.
    for (const auto& [code, text] : table)
        EXPECT_EQ(JointLabelText(code), text) << code;
    EXPECT_EQ(CMarker{}.label, NOT_ASSIGNED);
    EXPECT_EQ(TOE, 7);
}

} // namespace
} // namespace markora
