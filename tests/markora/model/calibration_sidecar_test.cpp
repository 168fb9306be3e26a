/*
 * Follows a stream's scale through the sidecar file next to a label file: saved, read back, and
 * rejected when damaged. The tests edit the sidecar directly with the key-value functions between
 * a save and a load, so they check both the text on disk and the state of the streams. Loading is
 * expected to be all or nothing across both streams and the detection settings.
 */
#include "markora/model/key_value_file.h"
#include "pair_fixture.h"

namespace markora {
namespace {

using labfiles::Calibration;

class CalibrationSidecarTest : public test::PairFixture {
protected:
    void SetUp() override
    {
        Open(1, 10);
        Open(2, 12);
    }
    std::filesystem::path labels = m_dir / "walk.sks";
};

TEST_F(CalibrationSidecarTest, TheLabelFileKeepsEachStreamsCalibrationBesideItAndReadsItBack)
{
    // The points (10,20) and (110,20) are 100 pixels apart and stand for 0.5 m, hence the 0.005
    // metres per pixel expected after loading.
    m_pair.SetCalibration(2, Calibration::Parse("10,20,110,20,0.5").value);
    ASSERT_TRUE(m_pair.SaveFile(labels, 2));
    KeyValues values;
    ASSERT_TRUE(ReadKeyValueFile(SidecarPath(labels), values));
    EXPECT_EQ(values.at("calibration2"), "10,20,110,20,0.5");
    EXPECT_EQ(values.count("calibration1"), 0u);

    // A key the program does not know must survive the load and the second save below.
    values["someone_elses_key"] = "kept";
    ASSERT_TRUE(WriteKeyValueFile(SidecarPath(labels), values));
    Open(1, 10);
    Open(2, 12);  // a new file forgets the scale
    ASSERT_FALSE(m_pair.Stream(2).calibration());
    ASSERT_TRUE(m_pair.LoadSequenceFile(labels));
    ASSERT_TRUE(m_pair.Stream(2).calibration());
    EXPECT_DOUBLE_EQ(m_pair.Stream(2).calibration()->MetresPerPixel(), 0.005);
    EXPECT_EQ(m_window.ControlText(test::kCaption[2]), "Stream 2, Length: 12 frames, Synchronized: No, Scale: 0.005 m/px");
    EXPECT_FALSE(m_pair.Stream(1).calibration());

    ASSERT_TRUE(m_pair.SaveFile(labels, 2));
    ASSERT_TRUE(ReadKeyValueFile(SidecarPath(labels), values));
    EXPECT_EQ(values.at("someone_elses_key"), "kept");
}

TEST_F(CalibrationSidecarTest, ADamagedCalibrationIsAFormatErrorAndChangesNoStream)
{
    m_pair.SetCalibration(1, Calibration::Parse("0,0,10,0,1").value);
    ASSERT_TRUE(m_pair.SaveFile(labels, 2));
    // In turn: two identical end points, a negative length, and text that is no list of numbers.
    for (const char* bad : {"0,0,0,0,1", "0,0,10,0,-1", "ten"}) {
        KeyValues values;
        ASSERT_TRUE(ReadKeyValueFile(SidecarPath(labels), values));
        // Valid, but 1 m over 20 pixels gives 0.05 instead of the 0.1 in force, so applying the
        // first key before the second one fails would show.
        values["calibration1"] = "0,0,20,0,1";
        values["calibration2"] = bad;
        values["robust"] = "1";
        ASSERT_TRUE(WriteKeyValueFile(SidecarPath(labels), values));
        const common::Status outcome = m_pair.LoadSequenceFile(labels);
        EXPECT_EQ(outcome.code, common::StatusCode::FormatError) << bad;
        EXPECT_NE(outcome.detail.find("walk.sks.detect: calibration2: "), std::string::npos) << outcome.detail;
        EXPECT_DOUBLE_EQ(m_pair.Stream(1).calibration()->MetresPerPixel(), 0.1) << "nothing loaded half-way";
        EXPECT_FALSE(m_pair.Stream(2).calibration());
        EXPECT_FALSE(m_pair.Detection().robust) << "the detection keys of the same sidecar are not taken either";
    }
}

} // namespace
} // namespace markora
