#include "markora/model/empty_chunks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace markora {
namespace {

// Runs met in any order, overlapping or touching ones already known, give the same pictures as
// counting the chunks that hold one.
TEST(EmptyChunks, PicturesCountTheChunksThatHoldOne)
{
    struct Case {
        std::string name;
        std::vector<std::pair<int, int>> runs; // added in this order
    };
    const Case cases[] = {
        {"none", {}},
        {"in file order", {{0, 1}, {4, 4}, {7, 9}}},
        {"out of order", {{7, 9}, {0, 1}, {4, 4}}},
        {"overlapping and touching", {{4, 4}, {7, 8}, {8, 9}, {3, 4}, {0, 0}, {1, 1}, {2, 2}}},
        {"known again", {{2, 5}, {3, 4}, {2, 5}}},
    };
    constexpr int kChunks = 14;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmptyChunks empty;
        std::vector<bool> isEmpty(kChunks);
        for (const auto& [first, last] : c.runs) {
            empty.Add(first, last);
            for (int k = first; k <= last; ++k)
                isEmpty[k] = true;
        }
        int pictures = 0;
        for (int chunk = 0; chunk < kChunks; ++chunk) {
            if (!isEmpty[chunk]) {
                EXPECT_EQ(empty.ChunkOf(pictures), chunk);
                ++pictures;
            }
            EXPECT_EQ(empty.PictureAt(chunk), pictures - 1) << chunk;
        }
    }
}

} // namespace
} // namespace markora
