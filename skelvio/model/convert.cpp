#include "skelvio/model/convert.h"

#include "skelvio/model/animation.h"

namespace skelvio {

common::Status ConvertJointTracks(const std::filesystem::path& input, const std::filesystem::path& output)
{
    CAnimation animation;
    common::Status built = animation.LoadJointTracks(input);
    if (!built.ok() && built.code != common::StatusCode::Incomplete)
        return built;
    if (common::Status saved = animation.Save(output); !saved.ok())
        return saved;
    return built;
}

} // namespace skelvio
