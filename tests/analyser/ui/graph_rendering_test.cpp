/*
 * Draws gaits into in-memory images and checks the pixels, without opening a window. One group of
 * tests builds records and panels, renders both graphs and looks for colours at places computed
 * from the axis mapping. The other compares two ways of drawing the same data, such as reduced
 * against full curves or layers against drawing in turn, and demands identical pictures. Random
 * data comes from generators with fixed seeds, so repeated runs of one build draw the same curves.
 */
#include "analyser/model/graph_area.h"
#include "analyser/model/range_union.h"
#include "analyser/ui/offscreen_dc.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <span>
#include <string_view>
#include <vector>

namespace {

using analyser::GaitRecord;
using analyser::GraphPanel;

QColor Of(analyser::Rgb c) { return QColor(c.r, c.g, c.b); }

// The records are given pointers to the two panels held here, so an Area with gaits has to stay
// where it is and not be copied.
struct Area {
    GraphPanel upper = GraphPanel::Upper(), lower = GraphPanel::Lower();
    std::vector<GaitRecord> upperRecords, lowerRecords;

    // Adds a gait of `fps` with the given upper samples per slot (lower samples all 0).
    GaitRecord& Add(int fps, const std::vector<std::vector<double>>& perSlot)
    {
        // Both records get the same number of samples per slot, so the graphs cover the same
        // frames. UR samples are not filled in; a test adds them through the returned reference.
        GaitRecord y(&upper, "g", fps), z(&lower, "g", fps);
        for (std::size_t s = 0; s < perSlot.size(); ++s)
            for (double v : perSlot[s]) {
                y.AddJointSample(static_cast<int>(s), v);
                z.AddJointSample(static_cast<int>(s), 0);
            }
        upperRecords.push_back(y);
        lowerRecords.push_back(z);
        // The reference points into the vector, and a further Add may reallocate it, so it must
        // not be used after that.
        return upperRecords.back();
    }

    QImage Render() const
    {
        QImage target(analyser::kGraphAreaWidth, analyser::kGraphAreaHeight, QImage::Format_RGB32);
        target.fill(Qt::gray);
        QPainter painter(&target);
        {
            // The inner block ends the DC before the painter it draws through, and before the
            // picture is returned.
            analyser::COffscreenDC dc(painter, target.rect());
            analyser::DrawGraphs(dc.Surface(), target.width(), target.height(), upper, lower, upperRecords, lowerRecords);
        }
        return target;
    }
};

// Both edges are included. QRect counts its last pixel as right(), so a rectangle from 80 with
// width 670 ends at column 749, the image's last one. The rectangle has to lie inside the image.
bool AnyInRect(const QImage& image, const QRect& rect, const QColor& colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Neutral greys pass as well, so smoothed text edges do no harm, while a pixel with unequal
// channels fails. Qt::gray, the fill used in Render, is slightly blue (160, 160, 164), so a spot
// left unpainted fails too.
bool OnlyBlackAndWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c != Qt::black && c != Qt::white && !(c.red() == c.green() && c.green() == c.blue()))
                return false;
        }
    return true;
}

TEST(GraphRendering, WithoutGaitsDrawsTheFrameAxesAndTextsOnly)
{
    const QImage image = Area{}.Render();
    EXPECT_EQ(image.pixelColor(0, 0), Qt::black);
    EXPECT_EQ(image.pixelColor(749, 487), Qt::black);
    EXPECT_EQ(image.pixelColor(375, 200), Qt::white);
    // The value axes lie on column 70 and reach past their plots: row 269 is below the upper
    // plot's last row, 265, and row 300 above the lower plot's first, 305.
    for (int y : {30, 150, 269, 300, 479})
        EXPECT_EQ(image.pixelColor(70, y), Qt::black) << "value axis, row " << y;
    // The upper time axis runs along the bottom of its plot, the lower one through the middle: 305
    // + 170 / 2 = 390.
    for (int x : {65, 400, 739}) {
        EXPECT_EQ(image.pixelColor(x, 265), Qt::black) << "upper time axis, column " << x;
        EXPECT_EQ(image.pixelColor(x, 390), Qt::black) << "lower time axis, column " << x;
    }
    EXPECT_NE(image.pixelColor(400, 475), Qt::black) << "the lower time axis lies mid-plot";
    for (const QRect& text : {QRect(5, 5, 40, 11), QRect(5, 20, 40, 11), QRect(720, 270, 12, 11), QRect(5, 275, 40, 11),
                              QRect(5, 290, 40, 11), QRect(720, 395, 12, 11)})
        EXPECT_TRUE(AnyInRect(image, text, Qt::black)) << "text at " << text.x() << "," << text.y();
    EXPECT_TRUE(OnlyBlackAndWhite(image)) << "no legend, no curve";
}

TEST(GraphRendering, DrawsTheLegendButNoLineForASingleFrame)
{
    Area area;
    area.upper.SetJointVisible(0, true);
    area.upper.SetUrVisible(0, true);
    area.Add(25, {{200}, {}, {}, {}, {}, {}, {}, {}, {}, {0}});
    analyser::UnifyRanges(area.upperRecords);
    analyser::UnifyRanges(area.lowerRecords);
    const QImage image = area.Render();
    const QColor red = Of(area.upper.GetColour(0));
    EXPECT_TRUE(AnyInRect(image, QRect(5, 35, 60, 16), red)) << "legend line of slot 0";
    // The searched area starts at column 80, to the right of the legend's columns 5 to 64, so the
    // legend's own red cannot be mistaken for a curve.
    EXPECT_FALSE(AnyInRect(image, QRect(80, 25, 670, 250), red)) << "one point is only moved to";
}

TEST(GraphRendering, PutsCurvePointsAtTheirMappedPixels)
{
    Area area;
    area.upper.SetJointVisible(1, true);
    area.upper.SetUrVisible(2, true);
    GaitRecord& y = area.Add(10, {{}, {100, 200, 150, 180}, {}, {}, {}, {}, {}, {}, {}, {0, 0, 0, 0}});
    // Three samples for four frames: a UR sample belongs to the step between two neighbouring
    // frames.
    for (double u : {-40.0, 40.0, 0.0})
        y.AddUrSample(2, u);
    // The reference y points at a record in this vector, so its mapping functions use the unified
    // ranges from here on.
    analyser::UnifyRanges(area.upperRecords);
    analyser::UnifyRanges(area.lowerRecords);
    const QImage image = area.Render();

    // Colours are numbered with the ten joint slots first and the UR curves after them, so UR
    // curve 2 has colour 12.
    const QColor knee = Of(area.upper.GetColour(1)), rav = Of(area.upper.GetColour(12));
    for (int f : {1, 2})
        EXPECT_EQ(image.pixelColor(y.XOfTime(f / 10.0), y.YOfValue(y.JointSample(1, f))), knee) << "frame " << f;
    // Sample 1 relates frames 1 and 2 and is drawn halfway between them, at 1.5 / 10 = 0.15 s, the
    // middle of the recording's 0.3 s.
    EXPECT_EQ(image.pixelColor(y.XOfTime(1.5 / 10), y.YOfUr(40)), rav) << "drawn between the frames it relates";
    // The first and last frames fall on the plot's edges: 0 s on column 70 and 0.3 s on column
    // 735.
    EXPECT_EQ(y.XOfTime(0), 70);
    EXPECT_EQ(y.XOfTime(0.3), 735);
}

TEST(GraphRendering, DrawsLegendRowsOnTheirFixedLines)
{
    Area area;
    for (GraphPanel* panel : {&area.upper, &area.lower}) {
        for (int s : {0, 1, 2, 3, 4})
            panel->SetJointVisible(s, true);
        panel->SetUrVisible(0, true);
        panel->SetUrVisible(2, true);
    }
    area.Add(25, {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {}, {}, {}, {}, {1, 2}});
    const QImage image = area.Render();

    for (const GraphPanel* panel : {&area.upper, &area.lower}) {
        // Fourteen lines have to fit beside each plot: 14 * 16 = 224 of the upper 230 rows, 14 *
        // 12 = 168 of the lower 170.
        const int step = panel == &area.upper ? 16 : 12;
        for (int i = 0; i < 14; ++i) {
            const bool shown = i < 5 || i == 10 || i == 12;
            const int row = panel->Top() + step * i;
            EXPECT_EQ(AnyInRect(image, QRect(5, row, 60, step), Of(panel->GetColour(i))), shown)
                << panel->Title() << " legend line " << i;
            if (shown) {
                // The three rows above must be free of the colour, which shows that the entry does
                // not start early.
                EXPECT_FALSE(AnyInRect(image, QRect(5, row - 3, 60, 3), Of(panel->GetColour(i))))
                    << panel->Title() << " legend line " << i << " starts at row " << row;
            }
        }
    }
}

// Lengths of the interior runs of `colour` and of other pixels along one row.
void Runs(const QImage& image, int row, int from, int to, const QColor& colour, std::set<int>& on, std::set<int>& off)
{
    std::vector<std::pair<bool, int>> runs;
    for (int x = from; x <= to; ++x) {
        const bool lit = image.pixelColor(x, row) == colour;
        if (runs.empty() || runs.back().first != lit)
            runs.push_back({lit, 0});
        ++runs.back().second;
    }
    // The first and last runs are cut off by the scanned range, so their lengths say nothing and
    // are skipped. Runs of 5 lit, 6 off, 18 lit, 6 off and 2 lit give 18 for on and 6 for off. An
    // unbroken line is one run and leaves both sets empty.
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        (runs[i].first ? on : off).insert(runs[i].second);
}

TEST(GraphRendering, TellsGaitsApartByLineStyle)
{
    Area area;
    area.upper.SetJointVisible(3, true);
    const std::vector<double> values = {50, 100, 150, 200};
    for (double v : values)
        area.Add(1, {{}, {}, {}, {v, v, v, v, v, v, v}, {}, {}, {}, {}, {}, {0, 0, 0, 0, 0, 0, 0}});
    // These ranges give one row per unit and 100 columns per second. The value 50 lands on row 85,
    // and seven frames at 1 fps reach from column 70 to 670, so the scan from 80 to 660 stays
    // within the line.
    for (GaitRecord& r : area.upperRecords)
        r.SetRanges({0, 230, 0, 6.65, 0, 1});
    const QImage image = area.Render();

    const QColor heel = Of(area.upper.GetColour(3));
    struct Style {
        std::set<int> on, off;
    };
    // One entry per gait position: solid, long dashes, dots, and a mix of 9 and 3 pixels. Sets
    // ignore how often a length occurs and in which order.
    const Style expected[] = {{{}, {}}, {{18}, {6}}, {{3}, {3}}, {{9, 3}, {6}}};
    for (std::size_t g = 0; g < 4; ++g) {
        std::set<int> on, off;
        Runs(image, 35 + static_cast<int>(values[g]), 80, 660, heel, on, off);
        EXPECT_EQ(on, expected[g].on) << "gait " << g;
        EXPECT_EQ(off, expected[g].off) << "gait " << g;
        // Empty sets would also result if nothing were drawn, so the solid line needs a pixel of
        // its own as proof.
        if (g == 0) {
            EXPECT_EQ(image.pixelColor(400, 35 + static_cast<int>(values[g])), heel);
        }
    }
}

TEST(GraphRendering, DrawsOnlySegmentsWithBothEndsInTheGrownPlot)
{
    Area area;
    area.upper.SetJointVisible(0, true);
    // One pixel per unit down from row 35, 100 pixels per second from column 70: 240 lands on
    // row 275, the last one of the grown plot, 241 just below it.
    GaitRecord& y = area.Add(1, {{100, 100, 241, 100, 100, 240, 100}, {}, {}, {}, {}, {}, {}, {}, {}, {0, 0, 0, 0, 0, 0, 0}});
    y.SetRanges({0, 230, 0, 6.65, 0, 1});
    const QImage image = area.Render();
    const QColor red = Of(area.upper.GetColour(0));

    EXPECT_EQ(image.pixelColor(120, 135), red) << "frames 0-1";
    // Frames 1 and 3 lie on columns 170 and 370. The searched columns, 175 to 364, keep clear of
    // both ends, where the neighbouring segments may be drawn.
    EXPECT_FALSE(AnyInRect(image, QRect(175, 0, 190, 488), red)) << "frames 1-2 and 2-3 leave the grown plot";
    EXPECT_EQ(image.pixelColor(420, 135), red) << "drawing resumes with frames 3-4";
    // Column 520 is halfway between frames 4 and 5, so the line from row 135 to row 275 crosses it
    // near row 205.
    EXPECT_TRUE(AnyInRect(image, QRect(520, 136, 1, 138), red)) << "frames 4-5 end on the grown plot's last row";
    EXPECT_TRUE(AnyInRect(image, QRect(620, 136, 1, 138), red)) << "frames 5-6";
}

// What `draw` paints on a white picture of the graph area's size.
template <class Draw>
QImage Rendered(Draw draw)
{
    QImage image(analyser::kGraphAreaWidth, analyser::kGraphAreaHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Draws straight through the painter, without the off-screen DC that Area::Render uses, so the
    // picture holds just what the callback paints.
    analyser::CPainterSurface surface(painter);
    draw(surface);
    return image;
}

// The curve drawn with every frame: each run of points that hit the graph as one polyline.
void DrawEveryFrame(analyser::DrawingSurface& surface, const GaitRecord& r, int slot, const analyser::Pen& pen)
{
    // Serves as the yardstick for the real drawing, so it uses the record's own mapping and hit
    // test but leaves out no frame.
    const GraphPanel& g = *r.Graph();
    std::vector<analyser::Point> run;
    const auto flush = [&] {
        // A single point makes no line. The run is cleared either way, so a gap on the plot always
        // begins a new polyline.
        if (run.size() >= 2)
            surface.Polyline(run, pen);
        run.clear();
    };
    for (std::size_t f = 0; f < r.JointSampleCount(slot); ++f) {
        const analyser::Point p{r.XOfTime(static_cast<double>(f) / r.FramesPerSecond()), r.YOfValue(r.JointSample(slot, f))};
        // The test is on the mapped pixel, so a point in the grown border still belongs to the
        // run.
        if (g.HitTest(p.x, p.y))
            run.push_back(p);
        else
            flush();
    }
    // A recording that ends on the plot has no later miss to close its last run.
    flush();
}

TEST(GraphRendering, LongRecordingsPaintTheSamePixelsAsDrawingEveryFrame)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-30, 30);
    Area area;
    area.upper.SetJointVisible(9, true);
    std::vector<double> walk;
    double v = 150;
    for (int f = 0; f < 20000; ++f) {
        v += jitter(random);
        // Forty frames at the start of each block of 3000 jump to 900, the first forty of the
        // recording included. The frame after them is clamped back to 300 at most, so the curve
        // leaves and re-enters the plot several times.
        v = f % 3000 < 40 ? 900 : std::clamp(v, 0.0, 300.0);  // now and then off the plot
        walk.push_back(v);
    }
    GaitRecord& y = area.Add(25, {{}, {}, {}, {}, {}, {}, {}, {}, {}, walk});
    // The value range is narrower than the walk's 0 to 300, and the time axis ends at 720 of 800
    // seconds, so the curve is cut on three sides. About 18000 frames share 665 columns, some 27
    // to a column.
    y.SetRanges({20, 280, 0, 20000 / 25.0 * 0.9, 0, 1});

    // Each gait's pen: the patterned ones count their pattern along every pixel drawn.
    for (int position = 0; position < 4; ++position) {
        SCOPED_TRACE("pen of gait " + std::to_string(position));
        const analyser::Pen pen{analyser::StyleOfPosition(position), area.upper.GetColour(9)};
        const QImage reduced = Rendered([&](analyser::DrawingSurface& s) { y.DrawCurves(s, position); });
        // Slot 9 is the one curve made visible, so drawing it alone must match all that DrawCurves
        // paints.
        const QImage plain = Rendered([&](analyser::DrawingSurface& s) { DrawEveryFrame(s, y, 9, pen); });
        int painted = 0, differing = 0;
        for (int py = 0; py < plain.height(); ++py)
            for (int px = 0; px < plain.width(); ++px) {
                painted += plain.pixel(px, py) != qRgb(255, 255, 255);
                differing += reduced.pixel(px, py) != plain.pixel(px, py);
            }
        EXPECT_EQ(differing, 0) << "of " << painted << " painted pixels";
        // Two blank pictures would be equal too, so the curve's colour has to turn up inside the
        // plot.
        EXPECT_TRUE(AnyInRect(reduced, QRect(70, 35, 665, 230), Of(pen.colour)));
    }
}

// The surface drawing each layer in turn straight onto the picture.
class OneAfterAnother : public analyser::DrawingSurface {
public:
    // Keeps just a reference, so the wrapped surface has to outlive this one. The drawing calls
    // are passed on; whatever else DrawingSurface offers runs in its base version and does not
    // reach the wrapped surface's own.
    explicit OneAfterAnother(analyser::DrawingSurface& surface) : m_surface(surface) {}
    void Line(analyser::Point a, analyser::Point b, const analyser::Pen& pen) override { m_surface.Line(a, b, pen); }
    void Polyline(std::span<const analyser::Point> points, const analyser::Pen& pen) override { m_surface.Polyline(points, pen); }
    void Rectangle(int l, int t, int r, int b, analyser::Rgb frame, analyser::Rgb fill) override { m_surface.Rectangle(l, t, r, b, frame, fill); }
    void Text(analyser::Point at, std::string_view text, analyser::Rgb c, analyser::Rgb bg) override { m_surface.Text(at, text, c, bg); }
    void Ellipse(int l, int t, int r, int b, analyser::Rgb fill, analyser::Rgb outline) override { m_surface.Ellipse(l, t, r, b, fill, outline); }
    void StretchImage(int l, int t, int w, int h, const analyser::ImageView& image) override { m_surface.StretchImage(l, t, w, h, image); }

private:
    analyser::DrawingSurface& m_surface;
};

TEST(GraphRendering, GaitsDrawnAsLayersStackLikeGaitsDrawnInTurn)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> value(0, 300);
    Area area;
    for (GraphPanel* panel : {&area.upper, &area.lower})
        for (int s = 0; s < analyser::kJointSlots; ++s)
            panel->SetJointVisible(s, true);
    for (int g = 0; g < 4; ++g) {
        std::vector<std::vector<double>> perSlot(analyser::kJointSlots);
        // All ten slots get 3000 random samples, so the curves of the four gaits cross densely and
        // a wrong stacking order would show.
        for (std::vector<double>& samples : perSlot)
            for (int f = 0; f < 3000; ++f)
                samples.push_back(value(random));
        area.Add(25, perSlot);
        for (std::vector<double>& samples : perSlot)
            for (double& v : samples)
                v = value(random) - 150;
        GaitRecord& z = area.lowerRecords.back();
        // Add has filled the lower record with zeros. It is replaced by a new one with values from
        // -150 to 150, so that the lower curves overlap as well.
        z = GaitRecord(&area.lower, "g", 25);
        for (int s = 0; s < analyser::kJointSlots; ++s)
            for (double v : perSlot[static_cast<std::size_t>(s)])
                z.AddJointSample(s, v);
    }
    analyser::UnifyRanges(area.upperRecords);
    analyser::UnifyRanges(area.lowerRecords);
    // This has to follow UnifyRanges, which would overwrite it. The 3000 frames last about 120 s,
    // so showing 20 to 100 s cuts this gait at both ends, while -50 to 350 holds all its values.
    area.upperRecords[1].SetRanges({-50, 350, 20, 100, 0, 1});  // off the plot in places

    QImage inTurn(analyser::kGraphAreaWidth, analyser::kGraphAreaHeight, QImage::Format_RGB32);
    {
        QPainter painter(&inTurn);
        analyser::COffscreenDC dc(painter, inTurn.rect());
        OneAfterAnother surface(dc.Surface());
        analyser::DrawGraphs(surface, inTurn.width(), inTurn.height(), area.upper, area.lower, area.upperRecords,
                             area.lowerRecords);
    }
    const QImage layered = area.Render();
    // Exact equality over the whole picture: a single pixel stacked differently fails the test.
    EXPECT_TRUE(layered == inTurn);
    EXPECT_TRUE(AnyInRect(layered, QRect(70, 305, 665, 170), Of(area.lower.GetColour(9)))) << "the last gait on top";
}

// A gait's curves overlap and each one covers the ones before; drawn in two parts split
// anywhere they stack to the same picture.
TEST(GraphRendering, CurvesDrawnInTwoPartsMakeThePictureOfAllAtOnce)
{
    std::mt19937 random(9);
    std::uniform_real_distribution<double> value(0, 300);
    Area area;
    for (int s = 0; s < analyser::kJointSlots; ++s)
        area.upper.SetJointVisible(s, true);
    for (int k = 0; k < analyser::kUrCurves; ++k)
        area.upper.SetUrVisible(k, true);
    std::vector<std::vector<double>> perSlot(analyser::kJointSlots);
    for (std::vector<double>& samples : perSlot)
        for (int f = 0; f < 400; ++f)
            samples.push_back(value(random));
    GaitRecord& y = area.Add(25, perSlot);
    // 400 frames have 399 steps between them, so each UR curve gets one sample fewer than the
    // joints.
    for (int k = 0; k < analyser::kUrCurves; ++k)
        for (int f = 0; f < 399; ++f)
            y.AddUrSample(k, value(random) - 150);
    // The 400 frames end at 15.96 s, so a time range of 16 s and value ranges as wide as the
    // random data keep the curves on the plot.
    y.SetRanges({0, 300, 0, 400 / 25.0, -150, 150});

    constexpr int kCurves = analyser::kJointSlots + analyser::kUrCurves;
    for (int position = 0; position < 4; ++position) {
        const QImage whole = Rendered([&](analyser::DrawingSurface& s) { y.DrawCurves(s, position); });
        EXPECT_TRUE(AnyInRect(whole, QRect(70, 35, 665, 230), Of(area.upper.GetColour(10)))) << "UR curves drawn";
        // The parts cover the curves from 0 up to split and from split up to the end, so none is
        // drawn twice. The first and last rounds leave one part empty, which must do no harm.
        for (int split = 0; split <= kCurves; ++split) {
            const QImage parts = Rendered([&](analyser::DrawingSurface& s) {
                y.DrawCurves(s, position, 0, split);
                y.DrawCurves(s, position, split, kCurves);
            });
            EXPECT_TRUE(parts == whole) << "pen " << position << ", split at " << split;
        }
    }
}

TEST(GraphRendering, DrawsAFlatTopViewOnTheAxisRow)
{
    Area area;
    // Add gives the lower record zeros whatever is passed, so this curve is flat. The values 310
    // to 330 go to the upper record, which plays no part here.
    area.lower.SetJointVisible(4, true);
    area.Add(25, {{}, {}, {}, {}, {310, 320, 330}, {}, {}, {}, {}, {1, 2, 3}});
    analyser::UnifyRanges(area.lowerRecords);
    const QImage image = area.Render();
    const QColor toes = Of(area.lower.GetColour(4));
    // With equal minimum and maximum the value 0 has to land in the middle, row 390. That is also
    // the time axis, so the curve's colour must cover the black there.
    for (int x : {75, 400, 730})
        EXPECT_EQ(image.pixelColor(x, 390), toes) << x;
}

TEST(PainterSurface, FillsEllipsesAndStretchesImages)
{
    QImage target(40, 20, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        analyser::CPainterSurface surface(painter);
        const std::uint32_t pixels[2] = {0xff0000ffu, 0xff00ff00u};
        // Two pixels, blue and then green in 0xAARRGGBB form, are stretched to 20 by 10, so each
        // fills ten columns. The samples at columns 3 and 17 keep away from the border at 10,
        // where a smoothing scaler could blend them.
        surface.StretchImage(0, 0, 20, 10, {pixels, 2, 1});
        // The ellipse takes its edges, not a size as StretchImage does: columns 20 to 40 and rows
        // 0 to 20 give the centre (30, 10) and a radius of 10.
        surface.Ellipse(20, 0, 40, 20, {200, 0, 0}, {200, 0, 0});
    }
    EXPECT_EQ(target.pixelColor(3, 5), QColor(0, 0, 255));
    EXPECT_EQ(target.pixelColor(17, 5), QColor(0, 255, 0));
    EXPECT_EQ(target.pixelColor(5, 15), Qt::white);
    EXPECT_EQ(target.pixelColor(30, 10), QColor(200, 0, 0));
    // This corner pixel is 9 columns and 9 rows from the centre, about 12.7 pixels away and so
    // beyond the radius.
    EXPECT_EQ(target.pixelColor(21, 1), Qt::white) << "outside the ellipse";
}

} // namespace
