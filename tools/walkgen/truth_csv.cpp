/*
 * Writes one CSV row per frame from what the scene reports as truth, with extra columns for the
 * walkway scene.
 */
#include "tools/walkgen/truth_csv.h"

#include <cstdio>
#include <fstream>

namespace walkgen {

std::string WriteTruthCsv(const WalkScene& scene, int frames, const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return "cannot write " + path.string();
    const bool walkway = scene.scene() == Scene::Walkway;
    out << "frame,real_frame,hip_x,hip_y,knee_x,knee_y,ankle_x,ankle_y,heel_x,heel_y,toes_x,toes_y,"
           "hip_deg,knee_deg,ankle_deg,flash";
    // This ends the header row. Its column order must match the two format strings below, and the
    // same flag picks the extra columns in both places.
    out << (walkway ? ",hip_seen,knee_seen,ankle_seen,heel_seen,toes_seen,far_heel_x,far_heel_y,far_heel_seen\n" : "\n");
    char line[512];
    for (int f = 0; f < frames; ++f) {
        const FrameTruth t = scene.Truth(f);
        const auto& m = t.markers;
        // The row is left open here, without a line break, so that the walkway columns can follow.
        std::snprintf(line, sizeof line,
                      "%d,%d,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d", f,
                      t.realFrame, m[0].x, m[0].y, m[1].x, m[1].y, m[2].x, m[2].y, m[3].x, m[3].y, m[4].x,
                      m[4].y, t.angles.hip, t.angles.knee, t.angles.ankle, t.flash ? 1 : 0);
        out << line;
        if (walkway) {
            const auto& seen = t.seen;
            // The buffer can be reused because its first part is already in the stream.
            std::snprintf(line, sizeof line, ",%d,%d,%d,%d,%d,%.3f,%.3f,%d", seen[0], seen[1], seen[2], seen[3], seen[4],
                          t.farHeel.x, t.farHeel.y, t.farHeelSeen ? 1 : 0);
            out << line;
        }
        out << '\n';
    }
    // Closed before the final test so that a failed flush is reported.
    out.close();
    return out ? std::string() : "cannot write " + path.string();
}

} // namespace walkgen
