/*
 * Shows the shipped skeleton in a real OpenGL view and checks drawing, picking, hovering and
 * dragging on it. The fixture builds the bones and their axes from the program's directory and
 * works out where the right thigh and shank appear, so the tests follow the model's own joints
 * instead of fixed pixels. Since one leg hides the other, picks also show that the nearer bone
 * wins.
 */
#include "support/scripted_window_prompt.h"
#include "skelvio/model/skeleton.h"
#include "skelvio/ui/gl_wnd.h"
#include "skelvio/model/skelvio_document.h"
#include "support/test_paths.h"
#include "uikit/mouse_flags.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace skelvio {
namespace {

using uikit::kLeftButton;

constexpr int kWidth = 711;
constexpr int kHeight = 648;

// Holds for the default camera only: the eye at z = 110, a vertical field of 45 degrees and the
// view size above.
QPoint Project(float x, float y, float z)
{
    const double depth = 110.0 - z;
    const double tanHalf = std::tan(22.5 * M_PI / 180.0);
    return {static_cast<int>((x / (depth * tanHalf * kWidth / kHeight) + 1) / 2 * kWidth),
            static_cast<int>((1 - y / (depth * tanHalf)) / 2 * kHeight)};
}

/// The bones Skelvio ships, in the view of the window's size with the default camera. The
/// model stands in profile: the right leg (z > 0) hides the left one.
class ShippedModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path bin = gait::test::BinDir();
        std::unique_ptr<CBone> built;
        ASSERT_TRUE(BuildSkeleton(bin, built).ok());
        ASSERT_TRUE(LoadAxes(*built, bin / kAxisFile).ok());
        // Taken before the pointer is moved away: the document takes over the same object, so the
        // address stays good.
        root = built.get();
        document.SetSkeleton(std::move(built));
        view = std::make_unique<CglWnd>(document, prompt);
        view->resize(kWidth, kHeight);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->Render();
        // Points on the axis of the right thigh and shank, halfway between their joints.
        const Vec3f hip = Joint(3), knee = Joint(5), ankle = Joint(71);
        // The depth of the upper joint stands for the whole bone, which is close enough to hit its
        // middle.
        thigh = Project(0, (hip[1] + knee[1]) / 2, hip[2]);
        shank = Project(0, (knee[1] + ankle[1]) / 2, knee[2]);
    }

    /// Where the pivot of the bone lies in the scene.
    Vec3f Joint(int id)
    {
        // Stays at the origin if no bone has this id.
        Vec3f at{};
        VisitModelMatrices(*root, Matrix4(), [&](const CBone& bone, const Matrix4& m) {
            if (bone.id == id)
                at = m.Transform({0, 0, 0});
        });
        return at;
    }

    QRgb Pixel(QPoint p) { return (view->Render(), view->grabFramebuffer().pixel(p)); }

    CSkelvioDocument document;
    CBone* root = nullptr;
    gait::test::ScriptedWindowPrompt prompt;
    std::unique_ptr<CglWnd> view;
    QPoint thigh, shank;
    const QPoint beside = Project(25, 0, 0);
};

TEST_F(ShippedModelTest, RendersLitBonesOnBlack)
{
    const QImage frame = view->grabFramebuffer();
    for (const QPoint p : {QPoint(0, 0), QPoint(kWidth - 1, kHeight - 1), beside})
        EXPECT_EQ(frame.pixel(p) & 0xffffff, 0u);
    // Real meshes are not lit head-on everywhere, so brightness gets a lower bound instead of an
    // exact value.
    for (const QPoint p : {thigh, shank}) {
        const QRgb c = frame.pixel(p);
        EXPECT_GT(qGray(c), 120) << p.x() << "," << p.y();
        EXPECT_EQ(qRed(c), qBlue(c)) << "white light on the default material is grey";
    }
}

TEST_F(ShippedModelTest, PicksTheNearerLegAndNothingBeside)
{
    EXPECT_EQ(view->Pick(thigh.x(), thigh.y()), 3);
    EXPECT_EQ(view->Pick(shank.x(), shank.y()), 5);
    EXPECT_EQ(view->Pick(beside.x(), beside.y()), 0);
}

TEST_F(ShippedModelTest, HoveredBoneShowsInTheHighlightColour)
{
    view->OnMouseMove(0, thigh.x(), thigh.y());
    ASSERT_EQ(view->Hovered(), root->Find(3));
    // Compares the channels with each other, because shading on the curved bone scales all three:
    // blue leads green and green leads red.
    const QRgb c = Pixel(thigh);
    EXPECT_GT(qBlue(c), qGreen(c) + 40) << std::hex << c;
    EXPECT_GT(qGreen(c), qRed(c) + 60) << std::hex << c;
    EXPECT_EQ(qRed(Pixel(shank)), qBlue(Pixel(shank)));
}

TEST_F(ShippedModelTest, LeftDragTurnsTheFemurOnItsFirstAxisWithinItsLimits)
{
    // The limits come from the axis file, so the expected stops are read from the bone and not
    // written down here.
    const BoneAxis axis = root->Find(3)->axes()[0];
    view->OnButtonDown(kLeftButton, thigh.x(), thigh.y());
    ASSERT_EQ(document.Selected(), root->Find(3));
    // Each dy adds to the place reached before, at one degree per pixel. The 0 only records the
    // starting point, 20 gives 20 degrees, 150 more run into the upper limit and 250 back into the
    // lower one.
    const struct {
        int dy;
        float angle;
    } moves[] = {{0, 0}, {20, 20}, {150, axis.upper}, {-250, axis.lower}};
    int y = thigh.y();
    for (const auto& m : moves) {
        y += m.dy;
        view->OnMouseMove(kLeftButton, thigh.x(), y);
        EXPECT_FLOAT_EQ(root->Find(3)->angles()[0], m.angle) << "after " << m.dy;
    }
    EXPECT_EQ(root->Find(3)->angles()[1], 0);
    // Brings the frame up to date with the turned thigh before the pick, which looks at the drawn
    // pixel.
    view->Render();
    EXPECT_EQ(view->Pick(thigh.x(), thigh.y()), 2) << "the turned right thigh uncovers the left one";
}

} // namespace
} // namespace skelvio
