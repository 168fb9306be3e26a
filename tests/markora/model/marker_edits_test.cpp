/*
 * Checks the mouse edits on one frame's marker list. HoverSelect sets the selected flags from a
 * position, and dragging, deleting and labelling then find their markers by those flags alone, so
 * a hover has to come first. The flags live in the list itself and carry over from one call to the
 * next.
 */
#include "markora/model/marker_edits.h"

#include <gtest/gtest.h>

namespace markora {
namespace {

CMarker At(int x, int y, int label = 1, bool selected = false)
{
    CMarker m;
    m.x = x;
    m.y = y;
    m.label = label;
    m.selected = selected;
    return m;
}

std::vector<bool> Flags(const CMarkerList& list)
{
    std::vector<bool> flags;
    for (const CMarker& m : list)
        flags.push_back(m.selected);
    return flags;
}

// A distance of 4 still counts and 5 does not. At (102, 50) the second marker is nearer, 1 pixel
// against 2, but the first in the list wins. The return value tells whether a flag changed, not
// whether a marker was hit: clearing a highlight returns true, hitting the same marker again
// false.
TEST(MarkerEdits, HoverSelectHighlightsTheFirstMarkerWithinFourPixels)
{
    struct Case {
        const char* what;
        int fx, fy;
        std::vector<bool> before, after;
        bool changed;
    };
    // Markers at (100, 50), (103, 50) and (200, 80).
    const Case cases[] = {
        {"4 left of the first", 96, 50, {false, false, false}, {true, false, false}, true},
        {"5 left of the first", 95, 50, {false, false, false}, {false, false, false}, false},
        {"4 below the first", 100, 54, {false, false, false}, {true, false, false}, true},
        {"5 above the first", 100, 45, {true, false, false}, {false, false, false}, true},
        {"between both: the earlier wins", 102, 50, {false, true, false}, {true, false, false}, true},
        {"only the second is near", 107, 50, {false, false, false}, {false, true, false}, true},
        {"already highlighted", 200, 80, {false, false, true}, {false, false, true}, false},
        {"nowhere near: all cleared", 10, 10, {false, false, true}, {false, false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMarkerList list;
        list.push_back(At(100, 50, 1, c.before[0]));
        list.push_back(At(103, 50, 1, c.before[1]));
        list.push_back(At(200, 80, 1, c.before[2]));
        EXPECT_EQ(HoverSelect(list, c.fx, c.fy), c.changed);
        EXPECT_EQ(Flags(list), c.after);
    }
}

TEST(MarkerEdits, DragAddDeleteAndLabelWorkOnTheHighlightedMarker)
{
    CMarkerList list;
    list.push_back(At(10, 10, 2));
    list.push_back(At(50, 50, 5));
    list.push_back(At(90, 90, 3));

    // With nothing highlighted the label reads 0, a drag reports false and a delete leaves the
    // list as it is.
    EXPECT_EQ(SelectedLabel(list), 0);
    EXPECT_FALSE(DragSelected(list, 1, 1));
    DeleteSelected(list);
    EXPECT_EQ(list.size(), 3u);

    ASSERT_TRUE(HoverSelect(list, 51, 49));
    EXPECT_EQ(SelectedLabel(list), 5);
    SetSelectedLabel(list, 7);
    EXPECT_EQ(list[1].label, 7);
    EXPECT_EQ(list[0].label, 2);
    EXPECT_TRUE(DragSelected(list, 60, 70));
    EXPECT_EQ(list[1].x, 60);
    EXPECT_EQ(list[1].y, 70);
    EXPECT_EQ(list[0].x, 10);

    // The new marker goes to the end, unselected and with label 1. The highlight stays on index 1,
    // so the delete below removes the dragged marker and not the new one.
    AddMarker(list, 33, 44);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3].x, 33);
    EXPECT_EQ(list[3].y, 44);
    EXPECT_EQ(list[3].label, 1);
    EXPECT_EQ(list[3].peak, 0);
    EXPECT_FALSE(list[3].selected);

    DeleteSelected(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].x, 10);
    EXPECT_EQ(list[1].x, 90);
    EXPECT_EQ(list[2].x, 33);
}

// Labelling reaches both highlighted markers, while reading a label and deleting use the first.
TEST(MarkerEdits, OnlyTheFirstOfSeveralHighlightedMarkersIsDeletedAndAllAreLabelled)
{
    // Loaded or dragged lists may hold more than one highlighted marker.
    CMarkerList list;
    list.push_back(At(1, 1, 2, true));
    list.push_back(At(2, 2, 3, true));
    list.push_back(At(3, 3, 4));
    EXPECT_EQ(SelectedLabel(list), 2);
    SetSelectedLabel(list, 6);
    EXPECT_EQ(list[0].label, 6);
    EXPECT_EQ(list[1].label, 6);
    EXPECT_EQ(list[2].label, 4);
    EXPECT_TRUE(DragSelected(list, 9, 9));
    EXPECT_EQ(list[1].x, 9);
    // Removes index 0. The other highlighted marker moves to the front and keeps its flag, so a
    // second delete would take it as well.
    DeleteSelected(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].selected);
    EXPECT_EQ(list[1].label, 4);
}

} // namespace
} // namespace markora
