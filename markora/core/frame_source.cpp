/*
 * Derives a source's name from its path by cutting from the last dot.
 */
#include "markora/core/frame_source.h"

namespace markora {

std::string CFrameSource::NameFromPath(const std::string& path)
{
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

} // namespace markora
