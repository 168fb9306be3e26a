#include "skelvio/model/skeleton.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <cstdio>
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

/// Every axis of every bone in tree order, as "id: x y z lower upper" lines.
std::string Axes(CBone& root)
{
    std::string text;
    for (const BoneLayout& layout : kBoneLayout)
        for (const BoneAxis& a : root.Find(layout.id)->axes()) {
            char line[96];
            std::snprintf(line, sizeof line, "%d: %g %g %g %g %g\n", layout.id, a.x, a.y, a.z, a.lower, a.upper);
            text += line;
        }
    return text;
}

const std::string kGood = "1 2\r\n0 0 1 -30 30\r\n0 1 0 -90 90\r\n2 1\r\n0 0 1 -30 120\r\n61 1\r\n1 0 0 -15 15\r\n";

struct DamagedAxes {
    const char* name;
    std::string text;
    std::string message;  ///< expected after the path
    std::string axes;     ///< Axes() after the load

    friend void PrintTo(const DamagedAxes& c, std::ostream* os) { *os << c.name; }
};

class DamagedAxisFileTest : public ::testing::TestWithParam<DamagedAxes> {};

// A damaged axis file keeps every axis read, gives each value it cannot read its starting
// value, and says where it first went wrong.
TEST_P(DamagedAxisFileTest, KeepsWhatWasReadAndSaysWhere)
{
    const DamagedAxes& c = GetParam();
    gait::test::TempDir dir;
    const auto path = dir / "axes.def";
    std::ofstream(path, std::ios::binary) << c.text;
    auto root = BareSkeleton();
    const common::Status status = LoadAxes(*root, path);
    EXPECT_EQ(status.code, common::StatusCode::Malformed);
    EXPECT_EQ(status.message, path.string() + c.message);
    EXPECT_EQ(Axes(*root), c.axes);
}

const std::string kNeedsFive = "an axis needs five numbers: x, y, z, lower, upper";

INSTANTIATE_TEST_SUITE_P(
    Skelvio, DamagedAxisFileTest,
    ::testing::Values(
        DamagedAxes{"CutInsideTheLastAxis", kGood.substr(0, kGood.size() - 9), ", line 7: " + kNeedsFive,
                    "1: 0 0 1 -30 30\n1: 0 1 0 -90 90\n2: 0 0 1 -30 120\n61: 1 0 0 -90 90\n"},
        DamagedAxes{"CountTooLarge", "1 3\n0 0 1 -30 30\n0 1 0 -90 90\n2 1\n0 0 1 -30 120\n",
                    ", line 5: a bone id was expected", "1: 0 0 1 -30 30\n1: 0 1 0 -90 90\n1: 2 1 0 0 1\n"},
        DamagedAxes{"FourBillionAxesInAShortFile", "1 4294967295\n0 0 1 -30 30\n", ", line 3: " + kNeedsFive,
                    "1: 0 0 1 -30 30\n"},
        DamagedAxes{"CountBeyond32Bits", "1 4294967296\n0 0 1 -30 30\n", ", line 1: an axis count was expected", ""},
        DamagedAxes{"NegativeCount", "1 -1\n2 1\n0 0 1 -30 120\n", ", line 1: an axis count was expected",
                    "2: 0 0 1 -30 120\n"},
        DamagedAxes{"WordForTheBoneId", "1 1\n0 0 1 -30 30\npelvis 1\n0 0 1 -30 30\n2 1\n1 0 0 -5 5\n",
                    ", line 3: a bone id was expected", "1: 0 0 1 -30 30\n2: 1 0 0 -5 5\n"},
        DamagedAxes{"WordForALimit", "1 1\n0 0 1 low 30\n", ", line 2: " + kNeedsFive, "1: 0 0 1 -90 30\n"},
        DamagedAxes{"WordsForEveryValue", "1 1\na b c d e\n2 1\n0 0 1 -30 120\n", ", line 2: " + kNeedsFive,
                    "1: 0 0 0 -90 90\n2: 0 0 1 -30 120\n"},
        DamagedAxes{"OverlongNumber", "1 1\n0 0 1 -30 " + std::string(100000, '9') + "\n", ", line 2: " + kNeedsFive,
                    "1: 0 0 1 -30 90\n"},
        DamagedAxes{"OverlongBoneId", std::string(100000, '1') + " 1\n0 0 1 -30 30\n", ", line 1: a bone id was expected",
                    ""},
        DamagedAxes{"BinaryJunk", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe", 12), ", line 1: a bone id was expected",
                    ""},
        DamagedAxes{"NulInsideANumber", "1 1\n0 0 1 -3" + std::string(1, '\0') + "0 30\n", ", line 2: " + kNeedsFive,
                    "1: 0 0 1 -3 90\n"}),
    [](const ::testing::TestParamInfo<DamagedAxes>& info) { return std::string(info.param.name); });

// Cut anywhere, the file keeps every axis before the cut as the whole file gives it; only
// the axis the cut runs through may differ.
TEST(DamagedAxisFile, FileCutAnywhereKeepsTheAxesBeforeTheCut)
{
    gait::test::TempDir dir;
    const auto path = dir / "axes.def";
    std::ofstream(path, std::ios::binary) << kGood;
    auto whole = BareSkeleton();
    ASSERT_TRUE(LoadAxes(*whole, path).ok());
    const std::string wholeAxes = Axes(*whole);
    std::size_t linesBefore = 0;
    for (std::size_t cut = 0; cut < kGood.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << kGood.substr(0, cut);
        auto root = BareSkeleton();
        const common::Status status = LoadAxes(*root, path);
        EXPECT_TRUE(status.ok() || status.code == common::StatusCode::Malformed) << status.message;
        const std::string axes = Axes(*root);
        // All lines but the last one read are the whole file's, in its order.
        const std::size_t lastLine = axes.empty() ? 0 : axes.rfind('\n', axes.size() - 2) + 1;
        EXPECT_EQ(wholeAxes.substr(0, lastLine), axes.substr(0, lastLine));
        const auto lines = static_cast<std::size_t>(std::count(axes.begin(), axes.end(), '\n'));
        EXPECT_GE(lines, linesBefore);
        linesBefore = lines;
    }
}

} // namespace
} // namespace skelvio
