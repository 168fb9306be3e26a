#include "skelvio/model/convert.h"

#include "skelvio/model/animation.h"

namespace skelvio {

Status ConvertJointTracks(const std::filesystem::path& input, const std::filesystem::path& output)
{
    CAnimation animation;
    Status built = animation.LoadJointTracks(input);
    if (!built.ok() && built.code != StatusCode::Incomplete)
        return built;
    if (Status saved = animation.Save(output); !saved.ok())
        return saved;
    return built;
}

} // namespace skelvio
