#include "file_input.h"
#include "markora/model/avi_frame_source.h"
#include "markora/model/frame_image.h"

// Opening and decoding a damaged AVI must fail cleanly: open, then decode the first frames,
// one in the middle and the last, as Markora's first window and a jump would.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    markora::CAviFrameSource source;
    if (source.Open(gait::fuzz::WriteInput(data, size, ".avi").string()) != 0)
        return 0;
    markora::CFrameImage image;
    const int count = source.GetFrameCount();
    for (int f : {0, 1, 2, 3, count / 2, count - 1})
        source.DecodeFrame(f, image);
    return 0;
}
