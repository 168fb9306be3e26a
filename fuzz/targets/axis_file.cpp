#include "file_input.h"
#include "skelvio/model/skeleton.h"

#include <map>

namespace {

// The bone tree with empty meshes: the axis reader needs the ids and the parents only.
std::unique_ptr<skelvio::CBone> BareSkeleton()
{
    std::map<int, skelvio::CBone*> byId;
    auto root = std::make_unique<skelvio::CBone>();
    for (const skelvio::BoneLayout& layout : skelvio::kBoneLayout) {
        skelvio::CBone* bone = root.get();
        if (layout.parentId != 0) {
            auto child = std::make_unique<skelvio::CBone>();
            bone = &byId.at(layout.parentId)->AddChild(std::move(child));
        }
        bone->id = layout.id;
        byId[layout.id] = bone;
    }
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto root = BareSkeleton();
    skelvio::LoadAxes(*root, gait::fuzz::WriteInput(data, size, ".def"));
    return 0;
}
