/*
 * Runs saving, loading and exporting of a stream pair's marker lists against files in a test
 * directory and compares their text. The tests fill the lists by hand, call SaveFile,
 * LoadSequenceFile or StartAnalyser, and then read the files, the prompt's log and the recorded
 * program starts. Answers to questions must be queued before the call that asks them. The log and
 * the recorded calls pile up, so tests that loop over cases clear them before each one.
 */
#include "markora/model/joint_labels.h"
#include "markora/model/joint_track_export.h"
#include "markora/model/launcher.h"
#include "markora/model/program_launch.h"

#include "jointtrack/writer.h"
#include "pair_fixture.h"

#include <gtest/gtest.h>

#include <span>

namespace markora {
namespace {

using test::FileText;

/// Records what would have been started; answers with `starts`.
struct RecordingLauncher : Launcher {
    struct Call {
        std::filesystem::path program;
        std::vector<std::string> arguments;
    };
    bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) override
    {
        // Recorded before answering, so a start that is refused is listed too.
        calls.push_back({program, arguments});
        return starts;
    }
    std::vector<Call> calls;
    // Set to false to act out a program that cannot be started.
    bool starts = true;
};

class PairFilesTest : public test::PairFixture {
protected:
    /// Frame f of stream n holds markers (label 2, f, 10 n) and (label 3, f + 1, 10 n + 1).
    void Mark(int n)
    {
        auto& lists = m_pair.Stream(n).markerLists();
        for (std::size_t f = 0; f < lists.size(); ++f) {
            const int x = static_cast<int>(f);
            lists[f] = {{.x = x, .y = 10 * n, .label = PELVIS}, {.x = x + 1, .y = 10 * n + 1, .label = FEMUR}};
        }
    }
    /// Frame f of stream n holds five unlabelled markers (f + k, 10 n + 5 k), k = 0 … 4.
    void MarkFive(int n)
    {
        auto& lists = m_pair.Stream(n).markerLists();
        for (std::size_t f = 0; f < lists.size(); ++f) {
            // Cleared first, so a second call restores lists that a test has damaged.
            lists[f].clear();
            for (int k = 0; k < 5; ++k)
                lists[f].push_back({.x = static_cast<int>(f) + k, .y = 10 * n + 5 * k});
        }
    }
    /// What a joint-track file of stream n's absolute frames first … last holds.
    std::string Track(int n, int first, int last) const
    {
        // The lists are indexed by absolute frame even while the pair is locked. Both ends are
        // included, hence the + 1: frames 11 to 25 are 15 lists.
        const std::span<const CMarkerList> lists(m_pair.Stream(n).markerLists());
        return jointtrack::FormatJointTrack(
            lists.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1)));
    }
    /// The joint-track text of every marker list of an unlocked stream.
    static std::string TrackOf(const CVideoStream& stream)
    {
        return jointtrack::FormatJointTrack(stream.markerLists());
    }

    std::filesystem::path Program() const { return m_dir / "bin"; }
    // Built with the helpers of the export itself; the names markora1.skd and markora2.skd are
    // pinned by the checks on the prompt's details.
    std::filesystem::path Skd(int n) const { return JointTrackPath(ExportBase(Program()), n); }

    RecordingLauncher m_launcher;
};

TEST_F(PairFilesTest, LabelFileRoundTripHoldsEveryListOfTheFileWhileLocked)
{
    // The second argument is the index of the last frame, so this stream has 13 lists, as the
    // header checked below says.
    Open(1, 12);
    Open(2, 10);
    Mark(1);
    Mark(2);
    // Locking away from frame 0 is the point of the test: the file must still begin at frame 0 and
    // reach frame 12 of stream 1.
    m_pair.GoTo(1, 4);
    m_pair.Lock();
    const auto path = m_dir / "walk.sks";
    ASSERT_TRUE(m_pair.SaveFile(path, 2));
    const std::string text = FileText(path);
    // rfind from position 0 is a test for a prefix. Each marker is written as label, x, y and a
    // further number, so 2 0 10 0 is the PELVIS marker at (0, 10).
    EXPECT_EQ(text.rfind("SEQ 1\r\n25\r\n13\r\n1\r\n\r\nFR 0 LC 2\r\n2 0 10 0 3 1 11 0 \r\n\r\n", 0), 0u);
    EXPECT_NE(text.find("FR 12 LC 2\r\n"), std::string::npos);
    EXPECT_NE(text.find("SEQ 2\r\n25\r\n11\r\n"), std::string::npos);

    // Copies, so that neither opening the streams again nor the load can change what the result is
    // compared with.
    const auto saved1 = m_pair.Stream(1).markerLists();
    const auto saved2 = m_pair.Stream(2).markerLists();
    Open(1, 12);
    Open(2, 10);
    ASSERT_TRUE(m_pair.LoadSequenceFile(path));
    EXPECT_EQ(m_pair.Stream(1).markerLists(), saved1);
    EXPECT_EQ(m_pair.Stream(2).markerLists(), saved2);
    EXPECT_TRUE(m_prompt.Log().empty());
}

TEST_F(PairFilesTest, LabelFileFailuresAreToldAndKeepWhatWasThere)
{
    Open(1, 10);
    Mark(1);
    const auto before = m_pair.Stream(1).markerLists();
    std::ofstream(m_dir / "picture.sks") << "P6 64 48 255";
    // The header is complete, but frame 0 announces three markers and gives just one, so the
    // reader fails after it has accepted the format.
    std::ofstream(m_dir / "cut.sks") << "SEQ 1 25 11 1 FR 0 LC 3 1 2 3 0";
    // A folder with the target's name makes the save fail, and it must still be a folder
    // afterwards.
    std::filesystem::create_directory(m_dir / "folder.sks");

    struct Case {
        const char* name;
        bool save;
        std::filesystem::path path;
        const char* message;
    };
    const Case cases[] = {
        {"LoadMissing", false, m_dir / "missing.sks", "File cannot be opened"},
        {"LoadOtherFormat", false, m_dir / "picture.sks", "Unrecognized file format"},
        {"LoadCut", false, m_dir / "cut.sks", "File format error"},
        {"SaveOverAFolder", true, m_dir / "folder.sks", "File cannot be written"},
        {"SaveIntoMissingFolder", true, m_dir / "none" / "walk.sks", "File cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompt.ClearLog();
        const common::Status outcome = c.save ? m_pair.SaveFile(c.path, 2) : m_pair.LoadSequenceFile(c.path);
        // Each failure gives one message for the user, with the file name in its detail, and
        // leaves the lists in memory as they were, also after a load that broke off midway.
        EXPECT_FALSE(outcome);
        EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{c.message});
        EXPECT_NE(m_prompt.Log().at(0).detail.find(c.path.filename().string()), std::string::npos);
        EXPECT_EQ(m_pair.Stream(1).markerLists(), before);
    }
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "folder.sks"));
    // The three entries are the two text files and the folder made above; a fourth would be a
    // leftover of a failed save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}), 3) << "no temporary file left";
}

TEST_F(PairFilesTest, WithoutVideoFilesAreNeitherWrittenNorRead)
{
    std::ofstream(m_dir / "walk.sks") << "SEQ 1";
    // 2 saves the label file, 1 the joint-track files, and 0 stands for a load in this loop.
    for (int kind : {2, 1, 0}) {
        m_prompt.ClearLog();
        const auto path = m_dir / "walk.sks";
        const auto outcome = kind ? m_pair.SaveFile(path, kind) : m_pair.LoadSequenceFile(path);
        EXPECT_EQ(outcome.code, common::StatusCode::NoVideo);
        EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{"No video loaded!"});
    }
    EXPECT_EQ(FileText(m_dir / "walk.sks"), "SEQ 1");
    EXPECT_FALSE(std::filesystem::exists(m_dir / "walk.sks1.skd"));
}

TEST_F(PairFilesTest, UnrecognizedLabelFileRedrawsNothing)
{
    Open(1, 10);
    std::ofstream(m_dir / "other.sks") << "SEQUENCE 1";
    // Counted after opening the stream, so that just the redraws caused by the load can make a
    // difference.
    const int redraws = m_window.Invalidations(test::kFirstPanel[1]);
    m_pair.LoadSequenceFile(m_dir / "other.sks");
    EXPECT_EQ(m_window.Invalidations(test::kFirstPanel[1]), redraws);
}

TEST_F(PairFilesTest, StartAnalyserExportsAndPassesTheCount)
{
    struct Case {
        const char* name;
        bool stream1, stream2;
        std::vector<bool> answers;
        std::vector<std::string> questions;
        std::vector<std::string> arguments;
        int file1, file2;  // the stream whose track each file holds; 0: the old file stays
    };
    const std::vector<std::string> asked{kExportQuestion};
    // The question comes up only when both streams are loaded. Yes and no both write two files and
    // differ in the count passed on, 1 or 2. With stream 2 alone its track goes into both files,
    // while stream 1 alone leaves the second file as it was.
    const Case cases[] = {
        {"BothOneFile", true, true, {true}, asked, {"1"}, 1, 2},
        {"BothTwoFiles", true, true, {false}, asked, {"2"}, 1, 2},
        {"OnlyStream1", true, false, {}, {}, {"1"}, 1, 0},
        {"OnlyStream2", false, true, {}, {}, {"1"}, 2, 2},
    };
    EXPECT_EQ(std::string(kExportQuestion),
              "Export one file?\nFor one file (3D N/A) press YES. \nFor two files (2D) press NO");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty program folder keeps the output of one case from satisfying the
        // next.
        std::filesystem::remove_all(Program());
        std::filesystem::create_directories(Program() / "data_an");
        std::ofstream(Skd(1)) << "old";
        std::ofstream(Skd(2)) << "old";
        // A new pair for each case, because the cases differ in which streams are open.
        CStreamPair pair(m_window, m_prompt, m_sources);
        if (c.stream1) {
            ASSERT_TRUE(pair.OpenStream(1, Recording(10)));
        }
        if (c.stream2) {
            ASSERT_TRUE(pair.OpenStream(2, Recording(12)));
        }
        // Five markers a frame need no repair, so no notice is expected. The x value is the stream
        // number, which makes the tracks differ and would show files written the wrong way round.
        for (int n = 1; n <= 2; ++n)
            for (CMarkerList& list : pair.Stream(n).markerLists())
                for (int k = 0; k < 5; ++k)
                    list.push_back({.x = n, .y = 7 + k});
        for (bool answer : c.answers)
            m_prompt.QueueAnswer(answer);
        m_prompt.ClearLog();
        m_launcher.calls.clear();

        EXPECT_TRUE(StartAnalyser(pair, Program(), m_prompt, m_launcher));
        EXPECT_EQ(m_prompt.Questions(), c.questions);
        EXPECT_TRUE(m_prompt.Messages().empty());
        ASSERT_EQ(m_launcher.calls.size(), 1u);
        EXPECT_EQ(m_launcher.calls[0].program, Program() / "analyser");
        EXPECT_EQ(m_launcher.calls[0].arguments, c.arguments);
        // The expected text is formatted from the lists in memory, so the comparison covers which
        // stream went into which file.
        const auto expected = [&](int n) { return n == 0 ? std::string("old") : TrackOf(pair.Stream(n)); };
        EXPECT_EQ(FileText(Skd(1)), expected(c.file1));
        EXPECT_EQ(FileText(Skd(2)), expected(c.file2));
    }
}

TEST_F(PairFilesTest, ExportWritesFiveMarkerFramesAsTheirListsAndRepairsTheOthers)
{
    Open(1, 10);
    MarkFive(1);
    // Taken before the damage below, as the text that the repaired export has to reach.
    const std::string whole = Track(1, 0, 10);
    auto& lists = m_pair.Stream(1).markerLists();
    // Markers move by one in x from frame to frame and keep their y, so the point midway between
    // frames 3 and 5 is exactly the one lost in frame 4. That is why a repaired file can equal the
    // undamaged one.
    lists[4].clear();
    // The extra blob at (60, 2) lies far from the real markers of frame 6, which span x 6 to 10
    // and y 10 to 30.
    lists[6].push_back({.x = 60, .y = 2});
    lists[8].erase(2);
    // Just the program folder is made here; the export has to create data_an itself.
    std::filesystem::create_directories(Program());
    ASSERT_TRUE(StartAnalyser(m_pair, Program(), m_prompt, m_launcher));
    const std::string text = FileText(Skd(1));
    // The header gives the rate 25 and 11 frames. Then come x, y and 0 for each of the five
    // markers, and the line of frame 0 stands twice.
    EXPECT_EQ(text.rfind("25\r\n11\r\n1\r\n\r\n0 10 0 1 15 0 2 20 0 3 25 0 4 30 0 \r\n0 10 0 1 15 0 2 20 0 3 25 0 4 30 0 \r\n\r\n", 0), 0u);
    EXPECT_EQ(text, whole) << "the empty frame, the extra blob and the missing marker repaired";
    EXPECT_EQ(m_prompt.Notices(), std::vector<std::string>{"Stream 1: 3 of 11 frames repaired (4, 6, 8)"});
    EXPECT_TRUE(m_prompt.Messages().empty());
    EXPECT_EQ(m_pair.ExportNote(),
              "Joint-track files written to " + std::filesystem::absolute(Program() / "data_an").string());

    MarkFive(1);
    m_prompt.ClearLog();
    ASSERT_TRUE(StartAnalyser(m_pair, Program(), m_prompt, m_launcher));
    EXPECT_EQ(FileText(Skd(1)), whole) << "a second export replaces the file";
    EXPECT_TRUE(m_prompt.Log().empty()) << "nothing repaired, nothing told";
}

TEST_F(PairFilesTest, RepairsAreNamedOnceForBothStreamsFirstFewOnly)
{
    Open(1, 10);
    Open(2, 12);
    MarkFive(1);
    MarkFive(2);
    // Six damaged frames are one more than a notice names, so the sixth, frame 9, turns into the
    // ellipsis.
    for (int f : {1, 2, 3, 5, 8, 9})
        m_pair.Stream(1).markerLists()[static_cast<std::size_t>(f)].erase(0);
    // Frame 0 has no frame before it, so the repair has to manage with the later ones.
    m_pair.Stream(2).markerLists()[0].clear();
    // With both streams loaded the export asks its question, and the answer must be waiting.
    m_prompt.QueueAnswer(true);
    ASSERT_TRUE(StartAnalyser(m_pair, Program(), m_prompt, m_launcher));
    EXPECT_EQ(m_prompt.Notices(), std::vector<std::string>{"Stream 1: 6 of 11 frames repaired (1, 2, 3, 5, 8, …)\n"
                                                           "Stream 2: 1 of 13 frames repaired (0)"});
}

TEST_F(PairFilesTest, ExportByLabelPutsEachLabelInItsSlot)
{
    Open(1, 10);
    MarkFive(1);
    const std::string inListOrder = Track(1, 0, 10);
    // Every list holds the joints bottom to top, labelled; frame 3 lost its knee label.
    for (CMarkerList& list : m_pair.Stream(1).markerLists()) {
        // Built apart from the list it reads. The loop tests k before lowering it, so the unsigned
        // index runs from 4 to 0 without wrapping round.
        CMarkerList reversed;
        for (std::size_t k = 5; k-- > 0;)
            reversed.push_back({.x = list[k].x, .y = list[k].y, .label = LabelOfJoint(static_cast<int>(k))});
        list = reversed;
    }
    // In the reversed list index 3 holds joint 4 - 3 = 1, the knee. With another label its slot is
    // empty, so frame 3 counts as repaired, and the steady motion gives back the exact position.
    m_pair.Stream(1).markerLists()[3][3].label = TALUS;
    m_pair.SetExportByLabel(true);
    ASSERT_TRUE(StartAnalyser(m_pair, Program(), m_prompt, m_launcher));
    EXPECT_EQ(FileText(Skd(1)), inListOrder);
    EXPECT_EQ(m_prompt.Notices(), std::vector<std::string>{"Stream 1: 1 of 11 frames repaired (3)"});

    // The lists are still reversed, so without sorting by label the same markers give a different
    // text.
    m_pair.SetExportByLabel(false);
    ASSERT_TRUE(StartAnalyser(m_pair, Program(), m_prompt, m_launcher));
    EXPECT_NE(FileText(Skd(1)), inListOrder) << "off: five-marker frames in list order";
}

TEST_F(PairFilesTest, StreamsWithoutMarkersOrWithAJointNeverFoundAreNotWritten)
{
    struct Case {
        const char* name;
        bool byLabel;
        int markers;  // per frame; 0: never segmented
        const char* message;
        const char* detail;
    };
    // A repair needs the joint in at least one frame. Cutting each list to four drops the last
    // marker, the toes, throughout. With export by label the unlabelled markers fill no slot, and
    // the first joint, the hip, is the one named.
    const Case cases[] = {
        {"NeverSegmented", false, 0, "No markers to export: run Tools > Joints > Segmentation first", "stream 1 has no markers"},
        {"AlwaysFour", false, 4, "A joint has no marker in any frame", "stream 1: no marker for the toes"},
        {"ByLabelWithoutLabels", true, 5, "A joint has no marker in any frame", "stream 1: no marker for the hip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(1, 10);
        if (c.markers) {
            MarkFive(1);
            for (CMarkerList& list : m_pair.Stream(1).markerLists())
                while (list.size() > static_cast<std::size_t>(c.markers))
                    list.erase(list.size() - 1);
        }
        m_pair.SetExportByLabel(c.byLabel);
        std::filesystem::create_directories(Program() / "data_an");
        // The old file shows that a refused export overwrites nothing, and the empty call list
        // that no program was started on it.
        std::ofstream(Skd(1)) << "old";
        m_prompt.ClearLog();
        m_launcher.calls.clear();
        EXPECT_FALSE(StartAnalyser(m_pair, Program(), m_prompt, m_launcher));
        EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{c.message});
        EXPECT_NE(m_prompt.Log().back().detail.find(c.detail), std::string::npos) << m_prompt.Log().back().detail;
        EXPECT_EQ(FileText(Skd(1)), "old");
        EXPECT_TRUE(m_launcher.calls.empty());
    }
}

TEST_F(PairFilesTest, AFileThatCannotBeWrittenKeepsNeitherTheOtherNorAnalyserFromStarting)
{
    struct Case {
        const char* name;
        int blocked;      // the file that cannot be written
        bool starts;
    };
    // The outcome hangs on the first file: without the second the analyser still starts, without
    // the first it does not. The file that can be written is written in both cases.
    const Case cases[] = {{"SecondFails", 2, true}, {"FirstFails", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Program());
        Open(1, 10);
        Open(2, 12);
        MarkFive(1);
        MarkFive(2);
        // A folder in place of the file blocks the write, and making it creates data_an as well.
        std::filesystem::create_directories(Skd(c.blocked));
        m_prompt.ClearLog();
        m_prompt.QueueAnswer(false);
        m_launcher.calls.clear();
        EXPECT_EQ(StartAnalyser(m_pair, Program(), m_prompt, m_launcher), c.starts);
        EXPECT_EQ(m_launcher.calls.size(), c.starts ? 1u : 0u);
        EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{"File cannot be written"});
        EXPECT_NE(m_prompt.Log().back().detail.find(Skd(c.blocked).filename().string()), std::string::npos);
        // Swaps 1 and 2: when file 2 is blocked, file 1 is the one to check.
        const int other = 3 - c.blocked;
        // length() is the index of the last frame, not a count, so this covers the whole stream.
        EXPECT_EQ(FileText(Skd(other)), Track(other, 0, m_pair.Stream(other).length()));
    }
}

TEST_F(PairFilesTest, TwoFilesAskedForButOnlyTheFirstWrittenStartsAnalyserWithOne)
{
    struct Case {
        const char* name;
        bool blocked;  // markora2.skd cannot be written; otherwise stream 2 has no markers
        const char* message;
    };
    const Case cases[] = {{"SecondRefused", false, "No markers to export: run Tools > Joints > Segmentation first"},
                          {"SecondFailed", true, "File cannot be written"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Program());
        std::filesystem::create_directories(Program() / "data_an");
        Open(1, 10);
        Open(2, 12);
        MarkFive(1);
        if (c.blocked) {
            MarkFive(2);
            std::filesystem::create_directories(Skd(2));
        } else {
            // An old second file would be taken for current if the analyser were told to read two,
            // so the count passed must drop to 1.
            std::ofstream(Skd(2)) << "old";
        }
        m_prompt.ClearLog();
        // No asks for two files, which makes the 1 passed on a result of the missing second file
        // and not of the answer.
        m_prompt.QueueAnswer(false);
        m_launcher.calls.clear();
        ASSERT_TRUE(StartAnalyser(m_pair, Program(), m_prompt, m_launcher));
        ASSERT_EQ(m_launcher.calls.size(), 1u);
        EXPECT_EQ(m_launcher.calls[0].arguments, std::vector<std::string>{"1"}) << "an old or missing markora2.skd is not read";
        EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(m_prompt.Notices(), std::vector<std::string>{"Analyser is started with one file"});
        EXPECT_NE(m_prompt.Log().back().detail.find("markora2.skd was not written"), std::string::npos) << m_prompt.Log().back().detail;
    }
}

TEST_F(PairFilesTest, TheHeaderCarriesTheRecordingsFrameRate)
{
    const auto path = m_dir / "phone.avi";
    // As with Open, 4 is the index of the last frame, so the header shows 5 frames. The rate of 30
    // differs from the 25 seen in the other tests, so a fixed value would not pass.
    Keep(path, {.width = 16, .height = 8, .framesPerSecond = 30}, 4, [](int) { return test::Picture(16, 8); });
    ASSERT_TRUE(m_pair.OpenStream(1, path));
    MarkFive(1);
    ASSERT_TRUE(m_pair.SaveFile(m_dir / "out", 1));
    EXPECT_EQ(FileText(JointTrackPath(m_dir / "out", 1)).rfind("30\r\n5\r\n1\r\n\r\n", 0), 0u);
}

TEST_F(PairFilesTest, LockedExportStartsBothFilesOnTheSyncPointWithOneLength)
{
    // The last argument places the sync point, frame 11 in stream 1 and frame 26 in stream 2.
    // After it 29 and 14 frames remain; the shorter rest sets the common length of 14, which is 15
    // frames: 11 to 25 and 26 to 40.
    Open(1, 40, 11);
    Open(2, 40, 26);
    MarkFive(1);
    MarkFive(2);
    // The sync points have to be found before locking, since the lock lines up the streams by
    // them.
    ASSERT_TRUE(m_pair.FindSamples());
    m_pair.Lock();
    ASSERT_EQ(m_pair.Stream(1).length(), 14);
    m_prompt.QueueAnswer(false);
    ASSERT_TRUE(StartAnalyser(m_pair, Program(), m_prompt, m_launcher));
    EXPECT_EQ(FileText(Skd(1)), Track(1, 11, 25));
    EXPECT_EQ(FileText(Skd(2)), Track(2, 26, 40));
    // The first exported frame is 11, so its x values run from 11 to 15, and the header counts 15
    // frames instead of the 41 of the recording.
    EXPECT_EQ(FileText(Skd(1)).rfind("25\r\n15\r\n1\r\n\r\n11 10 0 12 15 0 13 20 0 14 25 0 15 30 0 \r\n", 0), 0u);
}

TEST_F(PairFilesTest, NothingStartsWithoutVideoOrWhenAFileCannotBeWritten)
{
    EXPECT_FALSE(StartAnalyser(m_pair, Program(), m_prompt, m_launcher));
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{"No video loaded!"});

    Open(1, 10);
    MarkFive(1);
    std::filesystem::create_directories(Skd(1));
    m_prompt.ClearLog();
    EXPECT_FALSE(StartAnalyser(m_pair, Program(), m_prompt, m_launcher));
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{"File cannot be written"});
    EXPECT_NE(m_prompt.Log()[0].detail.find("markora1.skd"), std::string::npos);

    // std::filesystem::remove deletes a folder only when it is empty, so the second call would
    // throw if the failed export had left anything in data_an.
    std::filesystem::remove(Skd(1));
    std::filesystem::remove(Skd(1).parent_path());
    // Now the folder itself cannot be made, a different failure that has to end in the same
    // message.
    std::ofstream(Skd(1).parent_path()) << "a file where the folder belongs";
    m_prompt.ClearLog();
    EXPECT_FALSE(StartAnalyser(m_pair, Program(), m_prompt, m_launcher));
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{"File cannot be written"});
    EXPECT_TRUE(m_launcher.calls.empty());
}

TEST_F(PairFilesTest, ProgramsThatDoNotStartAreTold)
{
    EXPECT_TRUE(StartSkelvio(Program(), m_prompt, m_launcher));
    ASSERT_EQ(m_launcher.calls.size(), 1u);
    EXPECT_EQ(m_launcher.calls[0].program, Program() / "skelvio");
    EXPECT_TRUE(m_launcher.calls[0].arguments.empty());

    m_launcher.starts = false;
    EXPECT_FALSE(StartSkelvio(Program(), m_prompt, m_launcher));
    // Stream 2 alone raises no question, so no answer is queued. Its export succeeds and the
    // failure comes from the start alone.
    Open(2, 10);
    MarkFive(2);
    EXPECT_FALSE(StartAnalyser(m_pair, Program(), m_prompt, m_launcher));
    // The log is not cleared between the two attempts, so it holds one message for each, and index
    // 1 below is the analyser's, with the program's path as detail.
    EXPECT_EQ(m_prompt.Messages(), (std::vector<std::string>{"Program cannot be started", "Program cannot be started"}));
    EXPECT_EQ(m_prompt.Log()[1].detail, (Program() / "analyser").string());
}

} // namespace
} // namespace markora
