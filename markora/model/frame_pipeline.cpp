#include "markora/model/frame_pipeline.h"

#include <sched.h>

namespace markora {

unsigned UsableCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<FrameChunk> ChunksAtKeyframes(const std::vector<int>& keyframes, int frameCount, int minLength)
{
    std::vector<FrameChunk> chunks;
    if (frameCount <= 0)
        return chunks;
    int first = 0;
    for (const int key : keyframes) {
        if (key <= first || key >= frameCount)
            continue;
        if (key - first >= minLength) {
            chunks.push_back({first, key});
            first = key;
        }
    }
    chunks.push_back({first, frameCount});
    return chunks;
}

} // namespace markora
