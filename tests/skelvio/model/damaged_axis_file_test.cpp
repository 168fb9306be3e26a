#include "skelvio/model/skeleton.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace skelvio {
namespace {

/// The bone tree with empty meshes: the axis reader needs the ids and the parents only.
std::unique_ptr<CBone> BareSkeleton()
{
    auto root = std::make_unique<CBone>();
    root->id = kBoneLayout.front().id;
    for (const BoneLayout& layout : kBoneLayout) {
        if (layout.parentId == 0)
            continue;
        auto bone = std::make_unique<CBone>();
        bone->id = layout.id;
        root->Find(layout.parentId)->AddChild(std::move(bone));
    }
    return root;
}

/// Axis count of every bone, by id.
std::map<int, std::size_t> AxisCounts(CBone& root)
{
    std::map<int, std::size_t> counts;
    for (const BoneLayout& layout : kBoneLayout)
        counts[layout.id] = root.Find(layout.id)->axes().size();
    return counts;
}

const std::string kGood = "1 2\r\n0 0 1 -30 30\r\n0 1 0 -90 90\r\n2 1\r\n0 0 1 -30 120\r\n61 1\r\n1 0 0 -15 15\r\n";

struct DamagedAxes {
    const char* name;
    std::string text;
    std::string message;  ///< expected after the path

    friend void PrintTo(const DamagedAxes& c, std::ostream* os) { *os << c.name; }
};

class DamagedAxisFileTest : public ::testing::TestWithParam<DamagedAxes> {};

// A damaged axis file adds no axis to any bone and says where it broke off.
TEST_P(DamagedAxisFileTest, AddsNothingAndSaysWhere)
{
    const DamagedAxes& c = GetParam();
    gait::test::TempDir dir;
    const auto path = dir / "axes.def";
    std::ofstream(path, std::ios::binary) << c.text;
    auto root = BareSkeleton();
    const Status status = LoadAxes(*root, path);
    EXPECT_EQ(status.code, StatusCode::Malformed);
    EXPECT_EQ(status.message, path.string() + c.message);
    for (const auto& [id, count] : AxisCounts(*root))
        EXPECT_EQ(count, 0u) << "bone " << id;
}

const std::string kNeedsFive = "an axis needs five numbers: x, y, z, lower, upper";

INSTANTIATE_TEST_SUITE_P(
    Skelvio, DamagedAxisFileTest,
    ::testing::Values(
        DamagedAxes{"CutInsideTheLastAxis", kGood.substr(0, kGood.size() - 9), ", line 7: " + kNeedsFive},
        DamagedAxes{"CountTooLarge", "1 3\n0 0 1 -30 30\n0 1 0 -90 90\n2 1\n0 0 1 -30 120\n", ", line 5: a bone id was expected"},
        DamagedAxes{"FourBillionAxesInAShortFile", "1 4294967295\n0 0 1 -30 30\n", ", line 3: " + kNeedsFive},
        DamagedAxes{"CountBeyond32Bits", "1 4294967296\n0 0 1 -30 30\n", ", line 1: an axis count was expected"},
        DamagedAxes{"NegativeCount", "1 -1\n", ", line 1: an axis count was expected"},
        DamagedAxes{"WordForTheBoneId", "1 1\n0 0 1 -30 30\npelvis 1\n0 0 1 -30 30\n", ", line 3: a bone id was expected"},
        DamagedAxes{"WordForALimit", "1 1\n0 0 1 low 30\n", ", line 2: " + kNeedsFive},
        DamagedAxes{"OverlongNumber", "1 1\n0 0 1 -30 " + std::string(100000, '9') + "\n", ", line 2: " + kNeedsFive},
        DamagedAxes{"OverlongBoneId", std::string(100000, '1') + " 1\n0 0 1 -30 30\n", ", line 1: a bone id was expected"},
        DamagedAxes{"BinaryJunk", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe", 12), ", line 1: a bone id was expected"},
        DamagedAxes{"NulInsideANumber", "1 1\n0 0 1 -3" + std::string(1, '\0') + "0 30\n", ", line 2: " + kNeedsFive}),
    [](const ::testing::TestParamInfo<DamagedAxes>& info) { return std::string(info.param.name); });

// Cut anywhere, the file is refused whole or gives every bone all of its axes or none of them.
TEST(DamagedAxisFile, FileCutAnywhereGivesWholeEntriesOrNothing)
{
    gait::test::TempDir dir;
    const auto path = dir / "axes.def";
    std::ofstream(path, std::ios::binary) << kGood;
    auto whole = BareSkeleton();
    ASSERT_TRUE(LoadAxes(*whole, path).ok());
    const auto wholeCounts = AxisCounts(*whole);
    int refused = 0;
    for (std::size_t cut = 0; cut < kGood.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << kGood.substr(0, cut);
        auto root = BareSkeleton();
        const Status status = LoadAxes(*root, path);
        const auto counts = AxisCounts(*root);
        if (!status.ok()) {
            ++refused;
            EXPECT_EQ(status.code, StatusCode::Malformed);
        }
        for (const auto& [id, count] : counts)
            EXPECT_TRUE(count == 0 || (status.ok() && count == wholeCounts.at(id))) << "bone " << id;
    }
    EXPECT_GT(refused, 0);
}

} // namespace
} // namespace skelvio
