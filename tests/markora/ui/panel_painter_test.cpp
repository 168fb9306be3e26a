#include "markora/model/video_stream.h"
#include "markora/ui/frame_bitmap.h"
#include "markora/ui/panel_painter.h"
#include "recording.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace markora {
namespace {

class PanelPainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stream.Attach(test::RecordingSource(6, 320, 240));
        ASSERT_EQ(stream.GoTo(0), 0);
    }

    QImage Paint(QSize size, bool histogram, int markerSize = 5)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        PaintPanel(stream.panel(0), painter, size, histogram, markerSize);
        return image;
    }

    CVideoStream stream;
};

const QRgb kBackground = qRgb(50, 100, 150);

TEST_F(PanelPainterTest, MarkerDiscsSitAtTheirScaledPositionsInTheirLabelColours)
{
    auto& markers = stream.markerLists().at(0);
    markers.push_back({101, 51, false, PELVIS, 0});  // drawn at (50, 25)
    markers.push_back({300, 200, false, FOOT, 0});   // (150, 100)
    markers.push_back({20, 220, false, 0, 0});       // (10, 110): no label, black
    const QImage image = Paint(QSize(160, 120), false);
    EXPECT_EQ(image.pixel(50, 25), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(51, 26), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(150, 100), qRgb(255, 0, 255));
    EXPECT_EQ(image.pixel(10, 110), qRgb(0, 0, 0));
    // The white outline bounds the disc of radius r - 2 = 3.
    EXPECT_EQ(image.pixel(47, 25), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(46, 25), kBackground);
    EXPECT_EQ(image.pixel(20, 60), kBackground);
}

TEST_F(PanelPainterTest, AHighlightedMarkerIsADashedRedCrossWithoutItsDisc)
{
    stream.markerLists().at(0).push_back({200, 100, true, PELVIS, 0});  // at (100, 50)
    const QImage image = Paint(QSize(160, 120), false);
    const QRgb red = qRgb(255, 0, 0);
    for (int d : {-5, -4, -3, 0, 1, 2}) {
        EXPECT_EQ(image.pixel(100 + d, 50), red) << d;
        EXPECT_EQ(image.pixel(100, 50 + d), red) << d;
    }
    for (int d : {-2, -1, 3, 4}) {
        EXPECT_EQ(image.pixel(100 + d, 50), kBackground) << d;
        EXPECT_EQ(image.pixel(100, 50 + d), kBackground) << d;
    }
    EXPECT_EQ(image.pixel(101, 51), kBackground);
    EXPECT_EQ(image.pixel(99, 49), kBackground);

    const QImage large = Paint(QSize(320, 240), false, 10);
    EXPECT_EQ(large.pixel(200, 100), red);
    EXPECT_EQ(large.pixel(190, 100), red);
    EXPECT_EQ(large.pixel(200, 90), red);
    EXPECT_EQ(large.pixel(203, 100), kBackground);
}

TEST_F(PanelPainterTest, HistogramModeDrawsOneDotPerBinAndChannelUnderTheMarkers)
{
    // 76800 pixels of blue 150, green 100, red 50: every channel's peak stands 80 rows up.
    stream.markerLists().at(0).push_back({160, 120, false, TOE, 0});  // (127, 96) in 255 x 192
    stream.markerLists().at(0).push_back({40, 40, false, FOOT, 0});   // (31, 32)
    const QImage image = Paint(QSize(255, 192), true);
    EXPECT_EQ(image.pixel(150, 111), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(100, 111), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(50, 111), qRgb(255, 0, 0));
    // Empty bins lie on the bottom row, the later channel over the earlier.
    EXPECT_EQ(image.pixel(50, 191), qRgb(0, 255, 0));   // blue and green empty
    EXPECT_EQ(image.pixel(150, 191), qRgb(255, 0, 0));  // green and red empty
    EXPECT_EQ(image.pixel(100, 191), qRgb(255, 0, 0));  // blue and red empty
    EXPECT_EQ(image.pixel(200, 150), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(127, 96), qRgb(255, 255, 255));  // TOE's white disc
    EXPECT_EQ(image.pixel(124, 96), qRgb(64, 64, 64));     // its outline, dark on the white plot
    EXPECT_EQ(image.pixel(28, 32), qRgb(255, 255, 255));   // a coloured disc keeps its white one
    EXPECT_EQ(Paint(QSize(255, 192), false).pixel(124, 96), qRgb(255, 255, 255)) << "over the picture: white";
    // Stretched into a panel the dots move with the scale: bin 150 of 255 is column 94 of 160.
    const QImage panel = Paint(QSize(160, 120), true);
    EXPECT_EQ(qBlue(panel.pixel(94, 69)), 255);
}

// The picture in a panel is the frame's bitmap stretched to it, pixel for pixel, shrunk, at its
// own size or grown, onto either kind of target the window paints on.
TEST(PanelPicture, IsTheFramesBitmapStretched)
{
    CVideoStream stream;
    CFrameImage& image = stream.panel(0).image;
    image.header.biWidth = 331;
    image.header.biHeight = 217;
    image.pixels.resize(331 * 217 * 4);
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        image.pixels[i] = i % 4 == 3 ? 0 : static_cast<std::uint8_t>(seed >> 24);
    }
    const QSize sizes[] = {{226, 159}, {331, 217}, {500, 300}, {17, 9}};
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (const QSize size : sizes) {
            QImage painted(size, format);
            painted.fill(Qt::black);
            {
                QPainter painter(&painted);
                PaintPanel(stream.panel(0), painter, size, false, 5);
            }
            QImage expected(size, format);
            expected.fill(Qt::black);
            {
                QPainter painter(&expected);
                painter.drawImage(QRect(QPoint(0, 0), size), MakeFrameBitmap(image));
            }
            EXPECT_TRUE(painted == expected) << size.width() << " x " << size.height() << " format " << format;
        }
}

TEST_F(PanelPainterTest, APanelWithoutAMarkerListDrawsThePictureOnly)
{
    CFramePanel& panel = stream.panel(0);
    panel.frame = 99;  // beyond the seven marker lists of a 6-frame file
    stream.markerLists().at(0).push_back({101, 51, false, PELVIS, 0});
    const QImage image = Paint(QSize(160, 120), false);
    EXPECT_EQ(image.pixel(50, 25), kBackground);
}

} // namespace
} // namespace markora
