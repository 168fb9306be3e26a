/*
 * Turns the fixed bone table and the files below a data root into a tree of bones, each owning its
 * mesh, and then adds rotation axes to bones that are already in the tree. The tree has to be
 * built before the axes are loaded, since the axis entries find their bones by id from the root. A
 * failing mesh abandons the whole build, while a bad axis value is only reported and the reading
 * goes on.
 */
#include "skelvio/model/skeleton.h"

#include "skelvio/model/missing_file_note.h"

#include "common/file_io.h"
#include "common/token_scanner.h"

#include "suite_info.h"

#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace skelvio {

namespace {

// Counts bone entries, not axes; text after the last of them is not read.
constexpr int kAxisEntries = 17;

common::Status Broken(const std::filesystem::path& path, const common::TokenScanner& in, const char* what)
{
    return {common::StatusCode::Malformed,
            path.string() + ", line " + std::to_string(in.Line()) + ": " + what};
}

} // namespace

std::filesystem::path FindDataRoot(const std::filesystem::path& programDir)
{
    const std::filesystem::path installed = (programDir / gait::kInstalledDataFolder).lexically_normal();
    for (const std::filesystem::path& folder : {programDir, installed}) {
        std::error_code ec;
        // Only the first mesh is looked for. With the error code a failed query does not throw and
        // counts as not found.
        if (std::filesystem::exists(folder / kBoneLayout.front().file, ec))
            return folder;
    }
    return {};
}

common::Status BuildSkeleton(const std::filesystem::path& dataRoot, std::unique_ptr<CBone>& root)
{
    // Cleared first and filled only at the end, so the caller never gets a partly built tree.
    root.reset();
    std::unique_ptr<CBone> tree;
    for (const BoneLayout& layout : kBoneLayout) {
        CMesh mesh;
        if (common::Status status = mesh.LoadObj(dataRoot / layout.file); !status.ok())
            return status;
        auto bone = std::make_unique<CBone>(std::move(mesh));
        bone->id = layout.id;
        if (layout.parentId == kNoBone) {
            bone->Translate(kPelvisPlacement, false);
            tree = std::move(bone);
            continue;
        }
        // The table starts with the root and lists parents before children, so both the tree and
        // this parent exist by now.
        CBone* parent = tree->Find(layout.parentId);
        // Read through the bone, because the local mesh has been moved from.
        bone->Translate(bone->mesh.pivot, false);
        // The femurs hang from the pelvis frame's origin, the others from the parent's pivot.
        if (parent != tree.get())
            bone->Translate(parent->mesh.pivot, true);
        parent->AddChild(std::move(bone));
    }
    root = std::move(tree);
    return {};
}

common::Status LoadAxes(CBone& root, const std::filesystem::path& path)
{
    std::string text;
    if (!common::ReadFileBytes(path, text).ok())
        return {common::StatusCode::CannotOpen, "can't open axis file \"" + path.string() + "\"" + MissingFileNote(path)};
    common::TokenScanner in(text);
    // A value that cannot be read keeps its starting value and the reading goes on after it;
    // the first such place is reported. The end of the file ends the reading.
    common::Status status;
    const auto unreadable = [&](const char* what) {
        if (status.ok())
            status = Broken(path, in, what);
        // Skipped after the message is made, so that it names the line of the bad value. With "1 x
        // 0 -30 30", y stays 0 and z is still read as 0.
        in.Next();
    };
    constexpr const char* kNeedsFive = "an axis needs five numbers: x, y, z, lower, upper";
    for (int entry = 0; entry < kAxisEntries && !in.AtEnd(); ++entry) {
        const auto boneId = in.ReadNumber<std::uint32_t>();
        if (!boneId)
            unreadable("a bone id was expected");
        auto count = in.ReadNumber<std::uint32_t>();
        if (!count)
            unreadable("an axis count was expected");
        // A larger id would not fit the int that Find takes. Its axes are still read below, which
        // keeps the next entry in step.
        const bool fitsId = boneId && *boneId <= static_cast<std::uint32_t>(std::numeric_limits<int>::max());
        CBone* bone = fitsId ? root.Find(static_cast<int>(*boneId)) : nullptr;
        for (std::uint32_t k = 0; k < count.value_or(0); ++k) {
            // Ends a count that is larger than the file can fill; otherwise default axes would be
            // added until the count ran out.
            if (in.AtEnd()) {
                unreadable(kNeedsFive);
                break;
            }
            BoneAxis axis{.x = 0.0F, .y = 0.0F, .z = 0.0F, .lower = -90.0F, .upper = 90.0F};
            for (float* value : {&axis.x, &axis.y, &axis.z, &axis.lower, &axis.upper}) {
                if (const auto number = in.ReadNumber<float>())
                    *value = *number;
                else
                    unreadable(kNeedsFive);
            }
            if (bone)
                bone->AddAxis(axis);
        }
    }
    return status;
}

void ResetModel(CBone& root)
{
    for (int id = kFirstAnimatedBone; id <= kLastAnimatedBone; ++id) {
        // An id that is not in the tree is passed over.
        if (CBone* bone = root.Find(id))
            bone->ResetRotation();
    }
}

} // namespace skelvio
