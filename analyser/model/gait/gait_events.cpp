/*
 * Finds gait events as peaks of a foot marker's distance from the hip along the walking direction.
 * The heel furthest ahead gives a heel strike, the toes furthest behind a toe-off. Both go through
 * AheadOfHip and Maxima, and HeelTravel uses the same heel distance to measure how far the foot
 * swings. Missing joints become NaN, which splits the signal into runs searched separately.
 */
#include "analyser/model/gait/gait_events.h"

#include <algorithm>
#include <cmath>

namespace analyser::cycles {
namespace {

// Frames of the signal's forward maxima: each the greatest of its ±window neighbourhood within
// its gap-free run, strictly above its nearest neighbours and above the run's mean.
std::vector<int> Maxima(const std::vector<double>& signal, int window)
{
    std::vector<int> frames;
    const int n = static_cast<int>(signal.size());
    int start = 0;
    while (start < n) {
        if (!std::isfinite(signal[start])) {
            ++start;
            continue;
        }
        int end = start;
        double sum = 0;
        while (end < n && std::isfinite(signal[end]))
            sum += signal[end++];
        const double mean = sum / (end - start);
        // The first and last frame of a run are left out, as they lack a neighbour on one side.
        for (int f = start + 1; f + 1 < end; ++f) {
            const double v = signal[f];
            if (v <= mean || v <= signal[f - 1] || v <= signal[f + 1])
                continue;
            const int from = std::max(start, f - window), to = std::min(end - 1, f + window);
            bool greatest = true;
            // Of equal peaks within the window the earliest wins: a later frame may equal v, an
            // earlier one may not.
            for (int g = from; g <= to && greatest; ++g)
                greatest = g == f || signal[g] < v || (signal[g] == v && g > f);
            if (greatest)
                frames.push_back(f);
        }
        start = end;
    }
    return frames;
}

// The signed forward distance of a foot marker from the hip, NaN where either is missing.
std::vector<double> AheadOfHip(const LegTrack& leg, int marker, int direction, double sign)
{
    std::vector<double> distance(leg.FrameCount(), std::nan(""));
    for (std::size_t f = 0; f < distance.size(); ++f) {
        const PlanePoint& hip = leg.At(kHip, f);
        const PlanePoint& foot = leg.At(marker, f);
        if (hip.Present() && foot.Present())
            distance[f] = sign * direction * (foot.x - hip.x);
    }
    return distance;
}

} // namespace

GaitEvents DetectEvents(const LegTrack& leg, int direction, double framesPerSecond)
{
    // A quarter of a second each way: 6 frames at 25 per second (6.25 rounded), and at least 1 at
    // very low rates.
    const int window = std::max(1, static_cast<int>(std::lround(0.25 * framesPerSecond)));
    // The sign -1 turns the toes' rearmost position into a maximum, so one search serves both
    // events.
    return {Maxima(AheadOfHip(leg, kHeel, direction, 1), window), Maxima(AheadOfHip(leg, kToes, direction, -1), window)};
}

double HeelTravel(const LegTrack& leg, int direction)
{
    std::vector<double> ahead;
    for (const double d : AheadOfHip(leg, kHeel, direction, 1))
        if (std::isfinite(d))
            ahead.push_back(d);
    if (ahead.empty())
        return 0;
    std::ranges::sort(ahead);
    // The index is cut to a whole number: 11 sorted distances give entries 9 and 1. Leaving out
    // the outer tenths keeps a few stray frames from passing for travel, and a single distance
    // gives 0.
    const auto at = [&ahead](double share) { return ahead[static_cast<std::size_t>(share * static_cast<double>(ahead.size() - 1))]; };
    return at(0.9) - at(0.1);
}

} // namespace analyser::cycles
