// Writes Skelvio's bone data: the 19 meshes and the axis file, into the folder given.
#include "bones.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

// Returns 2 for wrong usage, 1 at the first folder or file that fails and 0 on success; files
// written before a failure stay.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bonegen OUTPUT_FOLDER (the folder that gets obj/)\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    // An existing folder is no error here. It must exist first, because opening a file creates no
    // folders.
    std::filesystem::create_directories(out / "obj", ec);
    if (ec) {
        std::fprintf(stderr, "bonegen: cannot create %s: %s\n", (out / "obj").string().c_str(), ec.message().c_str());
        return 1;
    }
    for (const bonegen::BoneMesh& bone : bonegen::BuildBones()) {
        const std::filesystem::path path = out / bone.file;
        // The stem names the object: obj/l_femur.obj gives l_femur.
        if (!bone.mesh.WriteObj(path, path.stem().string(), bone.pivot)) {
            std::fprintf(stderr, "bonegen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    const std::filesystem::path axes = out / "obj/axes.def";
    std::ofstream file(axes, std::ios::binary);
    file << bonegen::AxisFileText();
    file.close();
    // Checked after close, so a failed open, write or final flush all end here.
    if (!file) {
        std::fprintf(stderr, "bonegen: cannot write %s\n", axes.string().c_str());
        return 1;
    }
    return 0;
}
