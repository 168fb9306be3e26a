/*
 * Supplies the fallbacks for frame sources that override nothing better.
 */
#include "markora/model/frame_source.h"

#include "markora/model/frame_image.h"

#include <algorithm>

namespace markora {

std::string CFrameSource::NameFromPath(const std::string& path)
{
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

double CFrameSource::FrameSeconds(int frame) const
{
    const double rate = FramesPerSecond();
    return rate > 0 ? frame / rate : 0;
}

HRESULT CFrameSource::DecodeCandidateRows(int frame, CFrameImage& image, std::vector<std::uint8_t>& rows)
{
    const HRESULT r = DecodePixels(frame, image);
    // A failed decode leaves `rows` untouched; a successful one flags every row, since this
    // fallback skips none. The clamp keeps a negative height from becoming a huge size.
    if (r == S_OK)
        rows.assign(static_cast<std::size_t>(std::max(image.Height(), 0)), 1);
    return r;
}

} // namespace markora
