/*
 * Computes the exact moments of heel strikes and toe-offs from the walk settings alone, without a
 * rendered scene, and writes them as CSV.
 */
#include "tools/walkgen/gait_event_truth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace walkgen {

std::vector<TrueEvent> TrueEvents(const WalkSettings& settings, int camera, int frames)
{
    // The scene's clock: frame f of camera 2 is real frame f + offset, its leg half a cycle on.
    const double cycleFrames = settings.cycleSeconds * settings.fps;
    const double shift = camera == 2 ? settings.offsetFrames + cycleFrames / 2 : 0;
    std::vector<TrueEvent> events;
    // Rounded up so the last cycle is not missed; events past the end are dropped below.
    const int lastCycle = static_cast<int>(std::ceil((frames + shift) / cycleFrames));
    for (int k = 0; k <= lastCycle; ++k)
        for (const double phase : {0.0, kToeOffPhase}) {
            // With 60 frames to a cycle and a shift of 40, cycle 0 falls before the recording and
            // cycle 1 gives frames 20 and 57.2.
            const double frame = (k + phase) * cycleFrames - shift;
            // Both bounds are whole frames, so the rounded number in the CSV stays inside the
            // recording too.
            if (frame >= 0 && frame <= frames - 1)
                events.push_back({phase == 0.0, frame});
        }
    std::sort(events.begin(), events.end(), [](const TrueEvent& a, const TrueEvent& b) { return a.frame < b.frame; });
    return events;
}

std::string WriteEventTruthCsv(const WalkSettings& settings, int camera, const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return "cannot write " + path.string();
    out << "event,frame,exact_frame\n";
    char line[128];
    for (const TrueEvent& e : TrueEvents(settings, camera, settings.frames)) {
        std::snprintf(line, sizeof line, "%s,%ld,%.3f\n", e.heelStrike ? "heel_strike" : "toe_off", std::lround(e.frame),
                      e.frame);
        out << line;
    }
    // Closing flushes the buffer, so the test below also catches a write that fails this late.
    out.close();
    return out ? std::string() : "cannot write " + path.string();
}

} // namespace walkgen
