#include "skelvio/model/convert.h"

#include "skelvio/model/skelvio_document.h"

namespace skelvio {

common::Status ConvertJointTracks(const std::filesystem::path& input, const std::filesystem::path& output)
{
    // The conversion measures the joints only: no skeleton is needed.
    CSkelvioDocument document;
    common::Status built = document.CreateFromData(input);
    if (!built.ok() && built.code != common::StatusCode::Incomplete)
        return built;
    if (common::Status saved = document.Save(output); !saved.ok())
        return saved;
    return built;
}

} // namespace skelvio
