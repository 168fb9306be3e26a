#include "skelvio/model/skeleton.h"

#include "skelvio/model/text_scanner.h"

#include "suite_info.h"

#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace skelvio {

namespace {

constexpr int kAxisEntries = 17;

struct ReadAxis {
    std::uint32_t boneId;
    BoneAxis axis;
};

Status Broken(const std::filesystem::path& path, const TextScanner& in, const char* what)
{
    return Status::Fail(StatusCode::Malformed,
                        path.string() + ", line " + std::to_string(in.Line()) + ": " + what);
}

} // namespace

std::filesystem::path FindDataRoot(const std::filesystem::path& programDir)
{
    const std::filesystem::path installed = (programDir / gait::kInstalledDataFolder).lexically_normal();
    for (const std::filesystem::path& folder : {programDir, installed}) {
        std::error_code ec;
        if (std::filesystem::exists(folder / kBoneLayout.front().file, ec))
            return folder;
    }
    return {};
}

Status BuildSkeleton(const std::filesystem::path& dataRoot, std::unique_ptr<CBone>& root)
{
    root.reset();
    std::unique_ptr<CBone> tree;
    for (const BoneLayout& layout : kBoneLayout) {
        CMesh mesh;
        if (Status status = mesh.LoadObj(dataRoot / layout.file); !status.ok())
            return status;
        auto bone = std::make_unique<CBone>(std::move(mesh));
        bone->id = layout.id;
        if (layout.parentId == 0) {
            bone->Translate(kPelvisPlacement, false);
            tree = std::move(bone);
            continue;
        }
        CBone* parent = tree->Find(layout.parentId);
        bone->Translate(bone->mesh.pivot, false);
        // The femurs hang from the pelvis frame's origin, the others from the parent's pivot.
        if (parent != tree.get())
            bone->Translate(parent->mesh.pivot, true);
        parent->AddChild(std::move(bone));
    }
    root = std::move(tree);
    return Status::Ok();
}

Status LoadAxes(CBone& root, const std::filesystem::path& path)
{
    auto in = TextScanner::FromFile(path);
    if (!in)
        return Status::Fail(StatusCode::CannotOpen, "can't open axis file \"" + path.string() + "\"");
    std::vector<ReadAxis> read;
    for (int entry = 0; entry < kAxisEntries && !in->AtEnd(); ++entry) {
        const auto boneId = in->ReadUnsigned();
        if (!boneId)
            return Broken(path, *in, "a bone id was expected");
        const auto count = in->ReadUnsigned();
        if (!count)
            return Broken(path, *in, "an axis count was expected");
        for (std::uint32_t k = 0; k < *count; ++k) {
            BoneAxis axis;
            for (float* value : {&axis.x, &axis.y, &axis.z, &axis.lower, &axis.upper}) {
                const auto number = in->ReadFloat();
                if (!number)
                    return Broken(path, *in, "an axis needs five numbers: x, y, z, lower, upper");
                *value = *number;
            }
            read.push_back({*boneId, axis});
        }
    }
    for (const ReadAxis& r : read) {
        const bool fitsId = r.boneId <= static_cast<std::uint32_t>(std::numeric_limits<int>::max());
        if (CBone* bone = fitsId ? root.Find(static_cast<int>(r.boneId)) : nullptr)
            bone->AddAxis(r.axis);
    }
    return Status::Ok();
}

void ResetModel(CBone& root)
{
    for (int id = kFirstAnimatedBone; id <= kLastAnimatedBone; ++id) {
        if (CBone* bone = root.Find(id))
            bone->ResetRotation();
    }
}

} // namespace skelvio
