/*
 * Writes a two-stream label file, then reloads it cut at every length from empty to complete.
 * Before each load the streams get known lists back, so whatever differs afterwards came from the
 * file. Each frame is checked on its own, and the count of loaded frames is carried to the next,
 * longer cut. The last pass uses the complete text, so the final checks need it to run last.
 */
#include "markora/model/label_sequence_file.h"
#include "markora/model/stream_pair.h"

#include "pair_fixture.h"

namespace markora {
namespace {

using namespace test;
using DamagedLabelFileTest = PairFixture;

// Frame f gets (f + seed) % 3 markers. Seeds 1 and 5, like 2 and 6, give different counts in every
// frame: frame 0 has 1 marker for seed 1 and 2 for seed 5. So saved and held lists can't be
// mistaken for each other.
std::vector<CMarkerList> Lists(int count, int seed)
{
    std::vector<CMarkerList> lists(static_cast<std::size_t>(count));
    for (int f = 0; f < count; ++f)
        for (int m = 0; m < (f + seed) % 3; ++m)
            lists[static_cast<std::size_t>(f)].push_back({.x = 100 * seed + 10 * f + m, .y = 7 * f + 300, .label = m + 2});
    return lists;
}

// A label file cut at any byte loads whole frame records only, in file order, and says why
// it stopped: every list afterwards is either what the stream held or what the file holds.
TEST_F(DamagedLabelFileTest, FileCutAnywhereLoadsWholeRecordsAndTellsWhy)
{
    Open(1, 6);
    Open(2, 4);
    const auto saved1 = Lists(7, 1), saved2 = Lists(5, 2);
    const std::string text = WriteSequence({&saved1, &saved2});
    const auto held1 = Lists(7, 5), held2 = Lists(5, 6);
    const auto path = m_dir / "cut.sks";

    std::size_t loadedBefore = 0;
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes: ..." + text.substr(cut > 20 ? cut - 20 : 0, std::min<std::size_t>(cut, 20)));
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the load.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, cut);
        m_pair.Stream(1).markerLists() = held1;
        m_pair.Stream(2).markerLists() = held2;
        m_prompt.ClearLog();

        const common::Status outcome = m_pair.LoadSequenceFile(path);
        std::size_t loaded = 0;
        const std::pair<const std::vector<CMarkerList>*, const std::vector<CMarkerList>*> streams[] = {
            {&saved1, &held1}, {&saved2, &held2}};
        for (int n = 1; n <= 2; ++n) {
            const auto& now = m_pair.Stream(n).markerLists();
            const auto& [file, held] = streams[n - 1];
            ASSERT_EQ(now.size(), held->size());
            for (std::size_t f = 0; f < now.size(); ++f) {
                // A frame counts as loaded only if it equals the file's list and not the held one;
                // a mixture of both equals neither and fails below.
                const bool fromFile = now[f] == (*file)[f] && now[f] != (*held)[f];
                EXPECT_TRUE(fromFile || now[f] == (*held)[f]) << "stream " << n << " frame " << f << " half loaded";
                loaded += fromFile;
            }
        }
        EXPECT_GE(loaded, loadedBefore) << "a longer piece of the file loads no less";
        loadedBefore = loaded;

        if (outcome) {
            EXPECT_TRUE(m_prompt.Messages().empty());
        } else {
            // Only a cut of 0, 1 or 2 bytes may leave the format unrecognized; from 3 bytes on, a
            // failure has to be a format error.
            EXPECT_TRUE(outcome.message == "File format error" || (outcome.message == "Unrecognized file format" && cut < 3))
                << outcome.message;
            EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{outcome.message});
            EXPECT_EQ(m_prompt.Log()[0].detail.rfind(path.string() + ":", 0), 0u) << m_prompt.Log()[0].detail;
        }
    }
    EXPECT_EQ(m_pair.Stream(1).markerLists(), saved1);
    EXPECT_EQ(m_pair.Stream(2).markerLists(), saved2);
}

} // namespace
} // namespace markora
