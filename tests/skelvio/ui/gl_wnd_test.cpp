/*
 * Drives a real OpenGL view with synthetic mouse, wheel and resize input and checks the result in
 * the framebuffer's pixels, in the picked or hovered bone, and in the state of the document and
 * the camera. Project turns scene points into view pixels, so the tests can aim at the cubes of a
 * known skeleton. All tests but the first share a fixture that shows the view and draws it once. A
 * drag needs a first move that only records the pointer, and a move without buttons ends it before
 * the next one starts.
 */
#include "skelvio/ui/gl_wnd.h"

#include "support/scripted_window_prompt.h"
#include "skelvio/model/skelvio_document.h"
#include "test_skeleton.h"
#include "uikit/mouse_flags.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace skelvio {
namespace {

using uikit::kLeftButton;
using uikit::kRightButton;
using uikit::kControlKey;

// Project builds this size into its pixel positions, so a test that resizes the view has to work
// out its points anew.
constexpr int kWidth = 711;
constexpr int kHeight = 648;

/// Where a point of the scene lands in the view with the default camera (origin top left).
QPoint Project(float x, float y, float z = 0)
{
    // The default eye stands at z = 110 and looks along the z axis with a vertical field of 45
    // degrees, half of which is 22.5. For (20, 0, 4) the depth is 106, ndcX = 20 / (106 · 0.4142 ·
    // 711 / 648) = 0.415, and the pixel is (503, 324).
    const double depth = 110.0 - z;
    const double tanHalf = std::tan(22.5 * M_PI / 180.0);
    const double ndcX = x / (depth * tanHalf * kWidth / kHeight);
    const double ndcY = y / (depth * tanHalf);
    // Pixel rows count downwards while the scene's y points up, hence 1 - ndcY. The cast cuts off
    // the fraction: x = 0 gives 355, not 355.5.
    return {static_cast<int>((ndcX + 1) / 2 * kWidth), static_cast<int>((1 - ndcY) / 2 * kHeight)};
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = std::make_unique<CglWnd>(document, prompt);
        view->resize(kWidth, kHeight);
        view->show();
        // Nothing can be drawn before the window is exposed. If this fails, gtest skips the test
        // body, so no test reads an empty frame.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->Render();
    }

    // Draws first, so a colour changed since the last frame is already in the pixel that is read.
    QRgb PixelAt(QPoint p)
    {
        view->Render();
        return view->grabFramebuffer().pixel(p);
    }

    void Move(unsigned flags, QPoint p) { view->OnMouseMove(flags, p.x(), p.y()); }

    CSkelvioDocument document{test::CubeSkeleton()};
    // Points into the skeleton the document holds now; a test that sets another skeleton has to
    // fetch it again before using it.
    CBone* root = document.Root();
    gait::test::ScriptedWindowPrompt prompt;
    // Declared after the document and the prompt it is built on, so it is destroyed before them.
    std::unique_ptr<CglWnd> view;
    const QPoint pelvis = Project(0, 0, 6);
    const QPoint leftFemur = Project(-20, 0, 4);
    const QPoint rightFemur = Project(20, 0, 4);
    const QPoint background = Project(0, 30);
};

// White material in white light gives three equal channels. The highlight fails the equality, the
// black background fails the threshold.
bool IsLitGrey(QRgb c)
{
    return qRed(c) > 150 && qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
}

// Lighting brings each channel to about 1.2 times the material colour: 0.17 · 255 · 1.2 = 52 and
// 0.55 · 255 · 1.2 = 168. Blue would reach 297 and is cut off at 255, so it is checked against a
// lower bound only.
bool IsHighlightBlue(QRgb c)
{
    // (0.17, 0.55, 0.97) as ambient and diffuse colour, lit head-on.
    return std::abs(qRed(c) - 52) <= 3 && std::abs(qGreen(c) - 168) <= 3 && qBlue(c) >= 250;
}

TEST(ViewContext, AContextThatCannotBeMadeIsReported)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "QOpenGLWidget (Qt 6.4) leaks every context it fails to create";
#endif
    CSkelvioDocument document;
    gait::test::ScriptedWindowPrompt prompt;
    CglWnd view(document, prompt);
    // The format has to be set before show(), because the widget makes its context when it is
    // first shown.
    QSurfaceFormat impossible = view.format();
    impossible.setRenderableType(QSurfaceFormat::OpenVG);  // GLX cannot make such a context
    view.setFormat(impossible);
    view.resize(100, 100);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The report may come after the exposure, so events are processed until the prompt has it or
    // two seconds pass. The comparison below decides, whichever came first.
    QTest::qWaitFor([&] { return !prompt.Told().empty(); }, 2000);
    EXPECT_EQ(prompt.Transcript(), std::vector<std::string>{"Error: SetPixelformat Failed!"});
    EXPECT_EQ(view.Pick(50, 50), 0) << "without a context nothing is under the pointer";
    view.Render();
}

TEST_F(ViewTest, RendersLitBonesOnBlack)
{
    const QImage frame = view->grabFramebuffer();
    ASSERT_EQ(frame.size(), QSize(kWidth, kHeight));
    // The mask drops the alpha byte, so only the colour has to be black.
    EXPECT_EQ(frame.pixel(0, 0) & 0xffffff, 0u);
    EXPECT_EQ(frame.pixel(background) & 0xffffff, 0u);
    for (const QPoint p : {pelvis, leftFemur, rightFemur, Project(-20, -24, 3)})
        EXPECT_TRUE(IsLitGrey(frame.pixel(p))) << p.x() << "," << p.y() << " " << std::hex << frame.pixel(p);
}

TEST_F(ViewTest, PicksTheBoneUnderThePointOrNothing)
{
    const struct {
        QPoint at;
        int id;
    } cases[] = {{pelvis, 1}, {leftFemur, 2}, {rightFemur, 3}, {Project(-20, -12, 4), 4},
                 {Project(20, -24, 3), 7}, {background, 0}, {{2, 2}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(view->Pick(c.at.x(), c.at.y()), c.id) << c.at.x() << "," << c.at.y();
}

// Bone 3 is painted pure blue, and a pick there returns the remembered id instead of 3: first 2
// from the left femur, then 1 from the pelvis. A highlight of exactly (0, 0, 1) would therefore
// hide which bone is hit.
TEST_F(ViewTest, APureBluePixelAnswersWithTheLastPickWithoutASelectionPass)
{
    ASSERT_EQ(view->Pick(leftFemur.x(), leftFemur.y()), 2);
    CBone* right = root->Find(3);
    right->highlighted = true;
    right->color = {0, 0, 1, 1};
    // The pick looks at the pixel already drawn, so the blue has to reach the framebuffer first.
    view->Render();
    EXPECT_EQ(view->Pick(rightFemur.x(), rightFemur.y()), 2);
    EXPECT_EQ(view->Pick(pelvis.x(), pelvis.y()), 1);
    EXPECT_EQ(view->Pick(rightFemur.x(), rightFemur.y()), 1);
}

TEST_F(ViewTest, ACrowdOfBonesUnderThePointerStillGivesTheNearestFirstDrawn)
{
    // Twelve cubes in one place: twelve hit records of equal depth, more than 32 words hold.
    auto crowd = test::CubeBone(40, 5, {0, 0, 0});
    // A selection record takes at least four words (the number of names, the nearest and farthest
    // depth, a name), so twelve of them need 48.
    for (int id = 41; id < 52; ++id)
        crowd->AddChild(test::CubeBone(id, 5, {0, 0, 0}));
    document.SetSkeleton(std::move(crowd));
    view->Render();
    EXPECT_EQ(view->Pick(Project(0, 0, 5).x(), Project(0, 0, 5).y()), 40);
}

TEST_F(ViewTest, HoverHighlightsOneBoneAtATime)
{
    Move(0, leftFemur);
    CBone* femur = root->Find(2);
    EXPECT_TRUE(document.NeedsRender());
    EXPECT_EQ(view->Hovered(), femur);
    EXPECT_TRUE(femur->highlighted);
    EXPECT_TRUE(IsHighlightBlue(PixelAt(leftFemur))) << std::hex << PixelAt(leftFemur);
    EXPECT_TRUE(IsLitGrey(PixelAt(rightFemur)));

    // Clears the flag, so that the check below sees only what the repeated move did.
    document.Rendered();
    Move(0, leftFemur);
    EXPECT_FALSE(document.NeedsRender()) << "the same bone again changes nothing";

    Move(0, rightFemur);
    EXPECT_EQ(view->Hovered(), root->Find(3));
    EXPECT_FALSE(femur->highlighted);
    // The bone left behind needs its white back as well as its flag cleared, since the colour is
    // what the next frame shows.
    EXPECT_EQ(femur->color, (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_TRUE(IsHighlightBlue(PixelAt(rightFemur)));
    EXPECT_TRUE(IsLitGrey(PixelAt(leftFemur)));

    Move(kLeftButton, background);
    EXPECT_EQ(view->Hovered(), root->Find(3)) << "a held button keeps the highlight";
    Move(kControlKey, background);
    EXPECT_EQ(view->Hovered(), root->Find(3)) << "so does a held modifier key";

    document.Rendered();
    Move(0, background);
    EXPECT_EQ(view->Hovered(), nullptr);
    EXPECT_FALSE(root->Find(3)->highlighted);
    EXPECT_TRUE(document.NeedsRender());
    EXPECT_TRUE(IsLitGrey(PixelAt(rightFemur)));
}

// The flags of a release name the buttons still held. The first release has the left button down
// over the background, the second has none down but lies over the bone, and both keep the
// highlight; only the third meets both conditions.
TEST_F(ViewTest, ReleaseOverTheBackgroundClearsTheHighlight)
{
    Move(0, pelvis);
    ASSERT_EQ(view->Hovered(), root);
    view->OnButtonUp(kLeftButton, background.x(), background.y());
    EXPECT_EQ(view->Hovered(), root) << "only a release with no button left down clears";
    view->OnButtonUp(0, pelvis.x(), pelvis.y());
    EXPECT_EQ(view->Hovered(), root);
    view->OnButtonUp(0, background.x(), background.y());
    EXPECT_EQ(view->Hovered(), nullptr);
    EXPECT_FALSE(root->highlighted);
}

// A drag turns the bone by one degree per pixel of vertical movement; the 3 pixels sideways count
// for nothing. The buttons choose axis and sign: 10 pixels down give +10 on axis 0 with the left
// button and -10 on axis 1 with the right, 7 pixels up give +7 on axis 2 with both.
TEST_F(ViewTest, DragsOnABoneTurnItsAxesWithinTheLimits)
{
    const struct {
        unsigned flags;
        int dy;
        int axis;
        float angle;
    } cases[] = {
        {kLeftButton, 10, 0, 10},           // down turns axis 0 positively
        {kRightButton, 10, 1, -10},         // the right button turns axis 1 the other way
        {kLeftButton | kRightButton, -7, 2, 7},
        {kLeftButton | kControlKey, 10, 0, 10},  // Ctrl on a bone other than the pelvis
        {kLeftButton, 150, 0, 90},          // stops at the upper limit
    };
    for (const auto& c : cases) {
        // A new skeleton starts each case at zero angles. The old root belongs to the replaced
        // skeleton, so it is fetched again.
        document.SetSkeleton(test::CubeSkeleton());
        root = document.Root();
        view->OnButtonDown(c.flags, leftFemur.x(), leftFemur.y());
        ASSERT_EQ(document.Selected(), root->Find(2));
        Move(c.flags, leftFemur);  // the first move only records the point
        EXPECT_EQ(root->Find(2)->angles(), (std::vector<float>{0, 0, 0}));
        document.Rendered();
        Move(c.flags, leftFemur + QPoint(3, c.dy));
        EXPECT_TRUE(document.NeedsRender());
        std::vector<float> expected{0, 0, 0};
        expected[c.axis] = c.angle;
        EXPECT_EQ(root->Find(2)->angles(), expected) << "flags " << c.flags << " dy " << c.dy;
        Move(0, background);  // no button: the drag ends
    }
}

TEST_F(ViewTest, CtrlDragOnThePelvisMovesTheModelAndBendsTheLegs)
{
    view->OnButtonDown(kLeftButton | kControlKey, pelvis.x(), pelvis.y());
    ASSERT_EQ(document.Selected(), root);
    const Matrix4 before = root->offsetMatrix();
    Move(kLeftButton | kControlKey, pelvis);
    Move(kLeftButton | kControlKey, pelvis + QPoint(-20, -10));
    // The last matrix column holds the translation. A pixel counts for -0.1 units: 20 pixels to
    // the left give +2 in x, 10 pixels up give +1 in y.
    EXPECT_FLOAT_EQ(root->offsetMatrix()(0, 3), before(0, 3) + 2.0f);
    EXPECT_FLOAT_EQ(root->offsetMatrix()(1, 3), before(1, 3) + 1.0f);
    EXPECT_EQ(root->angles(), (std::vector<float>{0, 0, 0}));
    // Bones 2 to 7 bend in pairs on axis 0, by 3, -5 and 5, so both legs stay alike while the
    // pelvis keeps its own angles.
    const std::pair<int, float> bends[] = {{2, 3}, {3, 3}, {4, -5}, {5, -5}, {6, 5}, {7, 5}};
    for (const auto& [id, angle] : bends)
        EXPECT_FLOAT_EQ(root->Find(id)->angles()[0], angle) << "bone " << id;
}

TEST_F(ViewTest, DragsOnTheBackgroundMoveTheCamera)
{
    view->OnButtonDown(kLeftButton, background.x(), background.y());
    ASSERT_EQ(document.Selected(), nullptr);
    Move(kLeftButton, background);
    Move(kLeftButton, background + QPoint(10, 0));
    // A second camera, turned directly, gives the expected place: 10 pixels at -0.6 degrees each
    // make -6.
    CCamera expected;
    expected.OrbitAroundUp(-6);
    expected.OrbitAroundRight(0);
    EXPECT_NEAR(view->Camera().position.x, expected.position.x, 1e-9);
    EXPECT_NEAR(view->Camera().position.z, expected.position.z, 1e-9);
    // Checks the sign without relying on the camera's own arithmetic: 6 degrees at distance 110
    // shift the eye by 110 · sin 6° = 11.5.
    EXPECT_LT(view->Camera().position.x, -10) << "dragging right turns the eye to the left";

    view->ResetCamera();
    // Ends the left drag, so the first right-button move records a new starting point instead of
    // panning from the old one.
    Move(0, background);
    Move(kRightButton, background);
    Move(kRightButton, background + QPoint(10, -20));
    // Panning moves 0.3 units per pixel: 10 · -0.3 = -3 in x and -20 · 0.3 = -6 in y. The target
    // shifts with the eye, which keeps the direction of view.
    EXPECT_NEAR(view->Camera().position.x, -3, 1e-9);
    EXPECT_NEAR(view->Camera().position.y, -6, 1e-9);
    EXPECT_NEAR(view->Camera().target.y, -6, 1e-9);

    // The picture follows the camera: the pelvis leaves the centre.
    const QImage frame = (view->Render(), view->grabFramebuffer());
    // Seen from an eye shifted by (-3, -6), the pelvis point (0, 0, 6) appears where (3, 6, 6)
    // lies for the default camera.
    EXPECT_TRUE(IsLitGrey(frame.pixel(Project(3, 6, 6))));
}

TEST_F(ViewTest, WheelDolliesByFourWhateverTheDelta)
{
    // The steps build on each other: 110 + 4 = 114, then 110, 106 and 110 again. Only the sign of
    // the delta counts, so 240 moves no further than 120.
    const struct {
        int delta;
        double z;
    } steps[] = {{-120, 114}, {240, 110}, {120, 106}, {0x10000 - 120, 110}};  // the last is −120 as 16 bits
    for (const auto& s : steps) {
        view->OnMouseWheel(0, s.delta, 0, 0);
        EXPECT_DOUBLE_EQ(view->Camera().position.z, s.z) << s.delta;
    }
    view->ResetCamera();
    EXPECT_DOUBLE_EQ(view->Camera().position.z, 110);
}

TEST_F(ViewTest, ResizeChangesTheAspectOfTheProjection)
{
    view->resize(kWidth + 200, kHeight);
    view->Render();
    const QImage frame = view->grabFramebuffer();
    ASSERT_EQ(frame.width(), kWidth + 200);
    // The vertical field stays 45 degrees: the pelvis stays at the centre row, its width in
    // pixels stays, the femurs keep their distance in pixels from the centre.
    const int cx = frame.width() / 2;
    // 503 - 355 = 148 pixels. If the picture were stretched with the width, the femur would lie
    // about 189 pixels from the centre instead.
    const int dx = rightFemur.x() - kWidth / 2;
    EXPECT_TRUE(IsLitGrey(frame.pixel(cx + dx, rightFemur.y())));
    EXPECT_TRUE(IsLitGrey(frame.pixel(cx - dx, leftFemur.y())));
    EXPECT_EQ(frame.pixel(cx + dx + 30, rightFemur.y()) & 0xffffff, 0u);
}

} // namespace
} // namespace skelvio
