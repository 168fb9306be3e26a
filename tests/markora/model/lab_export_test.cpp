/*
 * Exports the markers of two streams to CSV, TRC and C3D and reads the files back to compare them
 * with positions worked out by hand. FillMarkers gives each marker a position that encodes its
 * stream, frame and joint, so a value in a file shows where it came from. CSV gets one file per
 * stream, while TRC and C3D put both streams on one time axis and therefore need both calibrated
 * and running at the same rate. The tests also cover file naming, the refusals, the caption and
 * the times written for each frame.
 */
#include "markora/model/lab_export.h"

#include "labfiles/c3d_test_reader.h"
#include "labfiles/csv_file.h"
#include "labfiles/trc_file.h"
#include "pair_fixture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace markora {
namespace {

using labfiles::Calibration;

/// Frame f of stream n holds five markers whose x is 10·n + f (joint j at y = 1 + j); frames
/// listed in `empty` hold none.
void FillMarkers(CVideoStream& stream, int n, std::initializer_list<int> empty = {})
{
    // The markers carry no labels, so the exports below take them in list order: the first is the
    // hip, the fifth the toes. Frame 4 of stream 2, for example, has its knee at x 24, y 2.
    auto& lists = stream.markerLists();
    for (std::size_t f = 0; f < lists.size(); ++f) {
        lists[f].clear();
        if (std::find(empty.begin(), empty.end(), static_cast<int>(f)) != empty.end())
            continue;
        for (int j = 0; j < 5; ++j)
            lists[f].push_back({.x = 10 * n + static_cast<int>(f), .y = 1 + j});
    }
}

// Opens stream 1 with 10 frames, of which frame 3 is empty, and stream 2 with 12 full ones. The
// unequal lengths and the hole let the tests tell a gap inside a stream from one after its end.
// Both start uncalibrated, so a test that wants metres calls CalibrateBoth first.
class LabExportTest : public test::PairFixture {
protected:
    void SetUp() override
    {
        Open(1, 10);
        Open(2, 12);
        FillMarkers(m_pair.Stream(1), 1, {3});
        FillMarkers(m_pair.Stream(2), 2);
    }
    // The line is given as x1, y1, x2, y2 and its length in metres. The two scales differ, so a
    // value converted with the other stream's scale would be out by a factor of two.
    void CalibrateBoth()
    {
        m_pair.SetCalibration(1, Calibration::FromLine({0, 0, 10, 0, 1.0}).value);   // 0.1 m/px
        m_pair.SetCalibration(2, Calibration::FromLine({0, 0, 0, 20, 1.0}).value);   // 0.05 m/px
    }
    labfiles::LabData ExportedTrc()
    {
        const auto path = m_dir / "walk.trc";
        // These checks are EXPECT rather than ASSERT because a fatal assertion cannot be used in a
        // function that returns a value. After a failed read the caller gets an empty LabData.
        EXPECT_TRUE(ExportLabTrc(m_pair, path));
        auto read = labfiles::ReadTrcFile(path);
        EXPECT_TRUE(read.value) << read.status.message;
        return read.value ? *read.value : labfiles::LabData{};
    }
};

TEST_F(LabExportTest, UnlockedSidesShareFrameNumbersAndTheShorterEndsInGaps)
{
    CalibrateBoth();
    const labfiles::LabData trc = ExportedTrc();
    // Stream 1 fills columns 0 to 4 and stream 2 columns 5 to 9, which the indices below rely on.
    EXPECT_EQ(trc.markers, (std::vector<std::string>{"L_HIP", "L_KNEE", "L_ANKLE", "L_HEEL", "L_TOES",
                                                     "R_HIP", "R_KNEE", "R_ANKLE", "R_HEEL", "R_TOES"}));
    EXPECT_EQ(trc.frameRate, 25);
    ASSERT_EQ(trc.frameCount, 12u);
    // Sample k is frame k of each side, in lab metres from the bottom-left corner (height 8).
    EXPECT_NEAR(trc.At(5, 0)->x, 0.1 * (10 + 5), 1e-9);
    EXPECT_NEAR(trc.At(5, 0)->y, 0.1 * (8 - 1), 1e-9);
    // Column 9 holds the toes of stream 2, at pixel 25, 5 in frame 5. That gives 25 · 0.05 = 1.25
    // m across and 3 · 0.05 = 0.15 m up, since picture rows count downwards and lab heights
    // upwards.
    EXPECT_NEAR(trc.At(5, 9)->x, 0.05 * (20 + 5), 1e-9);
    EXPECT_NEAR(trc.At(5, 9)->y, 0.05 * (8 - 5), 1e-9);
    for (std::size_t m = 0; m < 5; ++m) {
        EXPECT_FALSE(trc.At(3, m)) << "the empty frame stays a gap";
        EXPECT_FALSE(trc.At(10, m)) << "stream 1 has ended";
        EXPECT_TRUE(trc.At(10, 5 + m));
    }
}

TEST_F(LabExportTest, LockedSidesShareOneTimeAxisFromTheSynchronisationPoint)
{
    CalibrateBoth();
    // Stream 1 has 10 - 2 = 8 frames left from here and stream 2 has 12 - 5 = 7, so the locked
    // pair is 7 frames long.
    m_pair.GoTo(1, 2);
    m_pair.GoTo(2, 5);
    m_pair.Lock();
    const auto path = m_dir / "walk.c3d";
    ASSERT_TRUE(ExportLabC3d(m_pair, path));
    const auto c3d = labfiles::test::ReadC3dForTest(test::FileText(path));
    ASSERT_EQ(c3d.frames.size(), 7u);  // the frames both streams still had
    for (std::size_t k = 0; k < 7; ++k) {
        // Sample 1 is the empty frame 3 of stream 1 and has no position to compare. C3D positions
        // are in millimetres here, hence the factor 1000: sample 0 lies at 1000 · 0.1 · 12 = 1200.
        if (k != 1)
            EXPECT_NEAR(c3d.frames[k][0].x, 1000 * 0.1 * (10 + 2 + k), 1e-3) << k;
        EXPECT_NEAR(c3d.frames[k][5].x, 1000 * 0.05 * (20 + 5 + k), 1e-3) << k;
    }
    // C3D marks a point that was not seen with a residual of -1.
    EXPECT_EQ(c3d.frames[1][0].residual, -1.0f);  // frame 3 of stream 1 was empty

    ASSERT_TRUE(ExportLabFile(m_pair, m_dir / "csv" / "markora.csv"));
    const auto csv = labfiles::ReadCsvFile(m_dir / "csv" / "markora2.csv");
    ASSERT_TRUE(csv.value) << csv.status.message;
    EXPECT_EQ(csv.value->frameCount, 7u);
    // The eleven characters after the first line break are the start of the first data row. The
    // frame column keeps the video's own number, 5, while the time counts from the synchronisation
    // point.
    EXPECT_EQ(test::FileText(m_dir / "csv" / "markora2.csv").substr(test::FileText(m_dir / "csv" / "markora2.csv").find('\n') + 1, 11),
              "5,0.000000,");  // the video frame, at time 0
}

TEST_F(LabExportTest, MetresWithoutCalibrationAreRefusedAndPixelsStayAvailable)
{
    // With stream 1 calibrated, the refusal has to name stream 2 as the one at fault.
    m_pair.SetCalibration(1, Calibration::FromLine({0, 0, 10, 0, 1.0}).value);
    for (auto write : {ExportLabTrc, ExportLabC3d}) {
        const auto path = m_dir / "refused";
        const common::Status outcome = write(m_pair, path);
        EXPECT_EQ(outcome.code, common::StatusCode::NotCalibrated);
        EXPECT_NE(outcome.message.find("Stream 2 is not calibrated"), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("--calibrate2 X1,Y1,X2,Y2,METRES"), std::string::npos);
        // The refusal comes before anything is written, so no empty or partial file is left
        // behind.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // A CSV holds a single stream, so each file can have its own unit: metres for stream 1, pixels
    // for stream 2.
    ASSERT_TRUE(ExportLabCsv(m_pair, m_dir / "markora"));
    const auto pixels = labfiles::ReadCsvFile(m_dir / "markora2.csv");
    ASSERT_TRUE(pixels.value) << pixels.status.message;
    EXPECT_EQ(pixels.value->unit, labfiles::LengthUnit::Pixels);
    // Frame 4 of stream 2 has x = 20 + 4, and its knee is in row 2. In pixels the row is kept as
    // it is; measured from the bottom it would be 8 - 2 = 6.
    EXPECT_EQ(*pixels.value->At(4, 1), (common::Point3<double>{24, 2, 0}));
    const auto metres = labfiles::ReadCsvFile(m_dir / "markora1.csv");
    EXPECT_EQ(metres.value->unit, labfiles::LengthUnit::Metres);
}

TEST_F(LabExportTest, TheChosenTypeDecidesTheNameAndTheFilesWritten)
{
    using enum LabFileType;
    // Each case gives the name typed, the type chosen, the name that results and the files written
    // for it. An extension that already fits is kept, whatever its case. For CSV the stream number
    // goes before the extension, so walk.v2.csv becomes walk.v21.csv and walk.v22.csv.
    const struct {
        const char* typed;
        LabFileType type;
        const char* target;
        std::vector<std::string> files;
    } cases[] = {
        {"walk", Csv, "walk.csv", {"walk1.csv", "walk2.csv"}},
        {"walk", C3d, "walk.c3d", {"walk.c3d"}},
        {"walk", Trc, "walk.trc", {"walk.trc"}},
        {"walk.TRC", Trc, "walk.TRC", {"walk.TRC"}},
        {"walk.csv", Csv, "walk.csv", {"walk1.csv", "walk2.csv"}},
        // A name ending in another type's extension keeps it: no file of that type is touched.
        {"walk.c3d", Csv, "walk.c3d.csv", {"walk.c3d1.csv", "walk.c3d2.csv"}},
        {"walk.trc", C3d, "walk.trc.c3d", {"walk.trc.c3d"}},
        {"walk.v2", Csv, "walk.v2.csv", {"walk.v21.csv", "walk.v22.csv"}},
    };
    CalibrateBoth();
    for (const auto& c : cases) {
        const auto target = WithLabExtension(m_dir / c.typed, c.type);
        EXPECT_EQ(target, m_dir / c.target) << c.typed;
        EXPECT_EQ(LabFileTypeOf(target), c.type) << c.typed;
        std::vector<std::filesystem::path> expected;
        for (const auto& name : c.files)
            expected.push_back(m_dir / name);
        // The names are worked out before anything is written, so they can be compared with the
        // files the export really makes.
        const auto files = LabExportFiles(m_pair, target, c.type);
        EXPECT_EQ(files, expected) << c.typed;
        // What the export then writes is exactly what was named.
        std::filesystem::remove_all(m_dir / "out");
        // Each case starts with an empty folder, or files from the case before would be counted as
        // written now.
        std::filesystem::create_directories(m_dir / "out");
        // No type is passed here: the export has to tell it from the extension of the name.
        ASSERT_TRUE(ExportLabFile(m_pair, m_dir / "out" / target.filename())) << c.typed;
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir / "out"))
            written.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, while the expected names stand in sorted
        // order.
        std::ranges::sort(written);
        EXPECT_EQ(written, c.files) << c.typed;
    }
    // These two functions only word a text, so the files named need not exist. One file takes the
    // singular, two the plural.
    EXPECT_EQ(WrittenNote({"a/walk1.csv", "a/walk2.csv"}), "Written: a/walk1.csv and a/walk2.csv");
    EXPECT_EQ(ReplaceQuestion({"a/walk.c3d"}), "a/walk.c3d already exists.\nDo you want to replace it?");
    EXPECT_EQ(ReplaceQuestion({"a/walk1.csv", "a/walk2.csv"}),
              "a/walk1.csv and a/walk2.csv already exist.\nDo you want to replace them?");
}

TEST_F(LabExportTest, TheCaptionShowsTheScaleAndANewFileForgetsIt)
{
    const std::string plain = m_window.ControlText(test::kCaption[1]);
    // One metre over 500 pixels makes 0.002 m per pixel.
    m_pair.SetCalibration(1, Calibration::FromLine({0, 0, 500, 0, 1.0}).value);
    EXPECT_EQ(m_window.ControlText(test::kCaption[1]), plain + ", Scale: 0.002 m/px");
    m_pair.Lock();
    EXPECT_EQ(m_window.ControlText(test::kCaption[1]), "Stream 1, Length: 10 frames, Synchronized: Yes, Scale: 0.002 m/px");
    // Opening a recording again also ends the lock, so the caption goes back to "Synchronized:
    // No".
    Open(1, 10);
    EXPECT_FALSE(m_pair.Stream(1).calibration());
    EXPECT_EQ(m_window.ControlText(test::kCaption[1]), "Stream 1, Length: 10 frames, Synchronized: No");
}

TEST_F(LabExportTest, LabelledMarkersGoToTheirJointsWhateverTheirOrder)
{
    CalibrateBoth();
    auto& lists = m_pair.Stream(1).markerLists();
    for (auto& list : lists) {
        // The toes come first in the list. Going by position would put them at the hip, so the
        // values below show that labels decide: pixel 4 becomes 0.4 m at the hip and pixel 5
        // becomes 0.5 m at the toes.
        list = {{.x = 5, .y = 1, .label = TOE}, {.x = 4, .y = 1, .label = PELVIS}};
    }
    const labfiles::LabData trc = ExportedTrc();
    EXPECT_NEAR(trc.At(0, 0)->x, 0.4, 1e-9);  // L_HIP
    EXPECT_NEAR(trc.At(0, 4)->x, 0.5, 1e-9);  // L_TOES
    // The knee has no marker of its own and stays a gap, although the list holds a second marker.
    EXPECT_FALSE(trc.At(0, 1));
}

// A joint robust detection found goes into CSV, TRC and C3D at its sub-pixel centre; one the
// specified rule found, or a marker moved by hand off its centre's pixel, at its whole pixel.
TEST_F(LabExportTest, JointsKeepTheSubPixelCentreRobustDetectionFound)
{
    CalibrateBoth();
    // Both offsets are below half a pixel, so the centre still rounds to its marker's pixel.
    for (auto& list : m_pair.Stream(1).markerLists())
        for (std::size_t j = 0; j < list.size(); ++j)
            list[j].centre = SubPixel{list[j].x + 0.25, list[j].y - 0.375};
    // The knee of frame 2 moves from x 12 to 13 while its centre stays at 12.25. The two no longer
    // agree, so the export falls back to the whole pixel 13.
    m_pair.Stream(1).markerLists()[2][1].x += 1; // moved by hand
    ASSERT_TRUE(ExportLabCsv(m_pair, m_dir / "markora"));
    const auto csv = labfiles::ReadCsvFile(m_dir / "markora1.csv");
    ASSERT_TRUE(csv.value) << csv.status.message;
    const labfiles::LabData trc = ExportedTrc();
    ASSERT_TRUE(ExportLabC3d(m_pair, m_dir / "walk.c3d"));
    const auto c3d = labfiles::test::ReadC3dForTest(test::FileText(m_dir / "walk.c3d"));
    struct Case {
        std::size_t frame, joint;
        double x; // pixels
    };
    // Two untouched joints come first, then the moved knee, then the ankle of the same frame,
    // which shows that moving one marker leaves its neighbour's centre in use. For the first case
    // 10.25 pixels become 1.025 m in CSV and TRC and 1025 mm in C3D.
    for (const Case& c : {Case{0, 0, 10.25}, Case{4, 4, 14.25}, Case{2, 1, 13}, Case{2, 2, 12.25}}) {
        EXPECT_NEAR(csv.value->At(c.frame, c.joint)->x, c.x * 0.1, 1e-6) << c.frame << "/" << c.joint; // read in metres
        EXPECT_NEAR(trc.At(c.frame, c.joint)->x, c.x * 0.1, 1e-6) << c.frame << "/" << c.joint;
        EXPECT_NEAR(c3d.frames.at(c.frame).at(c.joint).x, 1000 * 0.1 * c.x, 1e-2) << c.frame << "/" << c.joint;
    }
    EXPECT_FALSE(csv.value->At(3, 0)) << "a gap stays a gap";
    EXPECT_FALSE(trc.At(3, 0));
}

/// Streams opened on recordings of a chosen frame rate, with markers and a calibration.
class LabExportRateTest : public LabExportTest {
protected:
    // Replaces the recording that SetUp opened for stream n. The calibration has to come after
    // OpenStream, because opening a recording forgets it. No frame is left empty here, and both
    // streams get the same scale.
    void OpenAt(int n, int framesPerSecond, int frames)
    {
        const auto path = m_dir / ("stream" + std::to_string(n) + "_" + std::to_string(framesPerSecond) + "fps.avi");
        Keep(path, {.width = 128, .height = 8, .framesPerSecond = framesPerSecond}, frames, [](int) {
            test::Picture p(128, 8);
            p.Fill(0, 0, 128, 8, 90, 90, 90);
            return p;
        });
        ASSERT_TRUE(m_pair.OpenStream(n, path));
        FillMarkers(m_pair.Stream(n), n);
        m_pair.SetCalibration(n, Calibration::FromLine({0, 0, 10, 0, 1.0}).value);
    }
};

TEST_F(LabExportRateTest, TheLabFilesCarryTheRecordingsFrameRate)
{
    OpenAt(1, 30, 10);
    OpenAt(2, 30, 12);
    EXPECT_EQ(ExportedTrc().frameRate, 30);
    const std::string trc = test::FileText(m_dir / "walk.trc");
    // The row gives the rate and the camera rate, then 12 frames, as many as the longer stream
    // has, 10 markers and metres as the unit. The original rate, first frame and frame count
    // follow.
    EXPECT_NE(trc.find("\r\n30\t30\t12\t10\tm\t30\t1\t12\r\n"), std::string::npos) << trc.substr(0, 200);
    // TRC rows count from 1, so row 2 is the second sample, 1/30 s after the start.
    EXPECT_NE(trc.find("\r\n2\t0.033333\t"), std::string::npos);

    ASSERT_TRUE(ExportLabC3d(m_pair, m_dir / "walk.c3d"));
    const auto c3d = labfiles::test::ReadC3dForTest(test::FileText(m_dir / "walk.c3d"));
    float headerRate;
    // Copying the four bytes reads the stored float without casting the header to another type.
    // The rate stands in the header and again in the POINT:RATE parameter, and both have to agree.
    std::memcpy(&headerRate, &c3d.header[10], 4);
    EXPECT_EQ(headerRate, 30.0f);
    EXPECT_EQ(c3d.params.at("POINT:RATE").Float(), 30.0f);

    ASSERT_TRUE(ExportLabCsv(m_pair, m_dir / "markora"));
    const std::string csv = test::FileText(m_dir / "markora2.csv");
    // CSV rows carry the video's frame number, which starts at 0, so the time 1/30 s stands in row
    // 1 and not in row 2 as in the TRC.
    EXPECT_NE(csv.find("\r\n1,0.033333,"), std::string::npos) << csv.substr(0, 200);
}

TEST_F(LabExportRateTest, StreamsOfDifferentRatesAreNotPutOnOneTimeAxis)
{
    OpenAt(1, 30, 10);
    OpenAt(2, 25, 12);
    // The unlocked round has to come first, since nothing unlocks the pair again. OpenAt
    // calibrated both streams, so the differing rates are the one reason left to refuse.
    for (const bool locked : {false, true}) {
        if (locked)
            m_pair.Lock();
        for (auto write : {ExportLabTrc, ExportLabC3d}) {
            const auto path = m_dir / "refused";
            const common::Status outcome = write(m_pair, path);
            EXPECT_EQ(outcome.code, common::StatusCode::RatesDiffer);
            EXPECT_NE(outcome.message.find("different frame rates (30 and 25 frames per second)"), std::string::npos)
                << outcome.message;
            EXPECT_FALSE(std::filesystem::exists(path));
        }
    }
    // Each stream's CSV keeps its own rate.
    ASSERT_TRUE(ExportLabCsv(m_pair, m_dir / "markora"));
    EXPECT_NEAR(labfiles::ReadCsvFile(m_dir / "markora1.csv").value->frameRate, 30, 1e-3);
    EXPECT_NEAR(labfiles::ReadCsvFile(m_dir / "markora2.csv").value->frameRate, 25, 1e-3);
}

/// The time column (the second) of a CSV or TRC file's rows of frames, below the header row
/// that starts with "frame" (CSV) or "Frame#" (TRC).
std::vector<double> TimeColumn(const std::string& text, char separator)
{
    std::vector<double> times;
    // Starts at the header row because the TRC's row of rates above it begins with a digit too and
    // would pass for a frame. If the header is not found, the position is cut back to the text's
    // length, the loop does not run and the result is empty.
    for (std::size_t at = std::min(text.find(separator == ',' ? "frame," : "Frame#"), text.size()); at < text.size();) {
        const std::size_t end = std::min(text.find("\r\n", at), text.size());
        const std::string row = text.substr(at, end - at);
        const std::size_t cut = row.find(separator);
        // Rows that do not begin with a digit, such as the header itself or a blank line, are
        // skipped. The number after the first separator is the time, and atof stops reading at the
        // next one.
        if (!row.empty() && std::isdigit(static_cast<unsigned char>(row[0])) && cut != std::string::npos)
            times.push_back(std::atof(row.c_str() + cut + 1));
        // Steps over the two characters of the line break. After a last row without one, this
        // passes the end of the text and the loop stops.
        at = end + 2;
    }
    return times;
}

// Builds on PairFixture directly, so no stream is open at the start and the test can work with
// stream 1 alone.
class VaryingRateTest : public test::PairFixture {
protected:
    VaryingRateTest() : PairFixture(test::Recordings::AviFiles) {}
};

// A phone video whose frames last unequally: the status line says so, the CSV and the TRC carry
// each frame's own time, the C3D the average rate.
TEST_F(VaryingRateTest, LabFilesCarryEachFramesOwnTime)
{
    constexpr int kFrames = 21;
    const aviwriter::Options options{.codec = aviwriter::Codec::H264, .bFrames = 3, .keyframeInterval = 8,
                                     .format = aviwriter::FileFormat::Mp4, .variableRate = true};
    const auto path = m_dir / "phone.mp4";
    Keep(path, options, kFrames, [](int f) { return test::NumberedPicture(64, 48, f); });
    ASSERT_TRUE(m_pair.OpenStream(1, path));
    EXPECT_EQ(m_window.ControlText(test::kCaption[1]),
              "Stream 1, Length: 21 frames, Synchronized: No, Frame rate varies (25 fps on average)");
    FillMarkers(m_pair.Stream(1), 1);
    m_pair.SetCalibration(1, Calibration::FromLine({0, 0, 10, 0, 1.0}).value);

    // Stream 2 has no video and no calibration here, and that does not keep CSV, TRC or C3D from
    // being written.
    ASSERT_TRUE(ExportLabCsv(m_pair, m_dir / "markora"));
    ASSERT_TRUE(ExportLabTrc(m_pair, m_dir / "walk.trc"));
    const struct {
        std::string file;
        char separator;
    } files[] = {{"markora1.csv", ','}, {"walk.trc", '\t'}};
    for (const auto& [file, separator] : files) {
        SCOPED_TRACE(file);
        const std::vector<double> times = TimeColumn(test::FileText(m_dir / file), separator);
        // This has to be fatal: the loop below indexes times up to kFrames - 1 and would read past
        // the end of a shorter column.
        ASSERT_GE(times.size(), static_cast<std::size_t>(kFrames));
        // Ticks last 1/50 s, so a frame at tick 3 belongs at 0.06 s. Dividing by 50.0 keeps the
        // fraction that a whole-number division would drop.
        for (int f = 0; f < kFrames; ++f)
            EXPECT_NEAR(times[f], aviwriter::FrameTicks(options, f) / 50.0, 1e-6) << f;
    }
    ASSERT_TRUE(ExportLabC3d(m_pair, m_dir / "walk.c3d"));
    const auto c3d = labfiles::test::ReadC3dForTest(test::FileText(m_dir / "walk.c3d"));
    // C3D stores one rate for the whole recording and no time per frame, so the average of 25 is
    // what it can carry.
    EXPECT_EQ(c3d.params.at("POINT:RATE").Float(), 25.0f);
}

} // namespace
} // namespace markora
