/*
 * Cuts a frame range into chunks at keyframes, passing over those that come too early.
 */
#include "markora/model/frame_pipeline.h"

namespace markora {

std::vector<FrameChunk> ChunksAtKeyframes(const std::vector<int>& keyframes, int frameCount, int minLength)
{
    std::vector<FrameChunk> chunks;
    if (frameCount <= 0)
        return chunks;
    int first = 0;
    for (const int key : keyframes) {
        if (key <= first || key >= frameCount)
            continue;
        // With minLength 10, keyframes 6 and 12 give a first chunk [0, 12).
        if (key - first >= minLength) {
            chunks.push_back({first, key});
            first = key;
        }
    }
    chunks.push_back({first, frameCount});
    return chunks;
}

} // namespace markora
