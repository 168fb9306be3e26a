/*
 * Scores tracking results against the scene's truth. CompareMarkers pairs bare marker lists by
 * position, CompareJoints takes labelled joints that may be missing, and the last two functions
 * give a true angular velocity and a measure of how far two series differ. In both comparisons the
 * index into found is the frame number passed to the scene, so the lists must start at frame 0.
 */
#include "tools/walkgen/walk_accuracy.h"

#include "analyser/model/angular_velocity.h"

#include <algorithm>
#include <cmath>

namespace walkgen {

MarkerAccuracy CompareMarkers(const WalkScene& scene, const std::vector<std::vector<PixelPoint>>& found)
{
    MarkerAccuracy accuracy;
    int fiveFrames = 0, markers = 0;
    double sum = 0;
    for (std::size_t f = 0; f < found.size(); ++f) {
        if (found[f].size() != kMarkerCount) {
            // Such a frame lowers the five-marker share but adds nothing to the errors. It holds
            // worstFrame until a measured error above 0 replaces it: with four markers in frame 0
            // and an error of 0.2 in frame 1, worstFrame ends as 1.
            if (accuracy.worstFrame < 0)
                accuracy.worstFrame = static_cast<int>(f);
            continue;
        }
        ++fiveFrames;
        const FrameTruth truth = scene.Truth(static_cast<int>(f));
        for (int m = 0; m < kMarkerCount; ++m) {
            const double error = std::hypot(found[f][m].x - truth.markers[m].x, found[f][m].y - truth.markers[m].y);
            sum += error;
            ++markers;
            if (error > accuracy.maxError) {
                accuracy.maxError = error;
                accuracy.worstFrame = static_cast<int>(f);
            }
        }
    }
    accuracy.meanError = markers > 0 ? sum / markers : 0;
    accuracy.fiveMarkerShare = found.empty() ? 0 : static_cast<double>(fiveFrames) / static_cast<double>(found.size());
    return accuracy;
}

JointAccuracy CompareJoints(const WalkScene& scene, const std::vector<FoundJoints>& found, double tolerance)
{
    JointAccuracy accuracy;
    int right = 0, joints = 0;
    double sum = 0;
    for (std::size_t f = 0; f < found.size(); ++f) {
        const FrameTruth truth = scene.Truth(static_cast<int>(f));
        bool frameRight = true;
        for (int j = 0; j < kMarkerCount; ++j) {
            const auto& p = found[f][static_cast<std::size_t>(j)];
            if (!p) {
                // A gap makes the frame wrong but stays out of the mean error, so the mean must be
                // read together with gaps.
                ++accuracy.gaps;
                frameRight = false;
                continue;
            }
            const double error = std::hypot(p->x - truth.markers[j].x, p->y - truth.markers[j].y);
            sum += error;
            ++joints;
            // The tolerance is inclusive, and one miss keeps the frame wrong whatever the later
            // joints do.
            frameRight = frameRight && error <= tolerance;
        }
        if (frameRight)
            ++right;
        else if (accuracy.firstWrongFrame < 0)
            accuracy.firstWrongFrame = static_cast<int>(f);
    }
    accuracy.meanError = joints > 0 ? sum / joints : 0;
    accuracy.rightShare = found.empty() ? 0 : static_cast<double>(right) / static_cast<double>(found.size());
    return accuracy;
}

std::vector<double> TrueKneeAnkleToesVelocity(const WalkScene& scene, int first, int frames, int fps)
{
    auto angle = [&](int frame) {
        const auto& m = scene.Truth(frame).markers;
        // The angle at the ankle between the directions to the toes and to the knee.
        return analyser::AngleBetween(m[kToesMarker].x - m[kAnkleMarker].x, m[kToesMarker].y - m[kAnkleMarker].y,
                                      m[kKneeMarker].x - m[kAnkleMarker].x, m[kKneeMarker].y - m[kAnkleMarker].y);
    };
    std::vector<double> velocity;
    // A change from 90 to 91.5 degrees at 50 frames per second gives 75 degrees per second. Fewer
    // than two frames give no samples.
    for (int k = 0; k + 1 < frames; ++k)
        velocity.push_back((angle(first + k + 1) - angle(first + k)) * fps);
    return velocity;
}

double RmsDifference(const std::vector<double>& a, const std::vector<double>& b)
{
    // Surplus samples of the longer series are ignored: {3, 4, 9} against {0, 0} gives the root of
    // 25 / 2, about 3.54.
    const std::size_t n = std::min(a.size(), b.size());
    if (n == 0)
        return 0;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / static_cast<double>(n));
}

} // namespace walkgen
