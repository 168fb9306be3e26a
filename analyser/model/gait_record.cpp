/*
 * Keeps one gait's samples in an array per curve and derives the view ranges from them. Index
 * lookups go through Find, whose null result each reader turns into its own default: 0 for a
 * sample or a count, −1 for an extreme. Adding samples leaves the ranges as they were, so
 * ResetRanges belongs after the last sample has been added.
 */
#include "analyser/model/gait_record.h"

#include <stdexcept>

namespace analyser {
namespace {

// Points into the array passed in without copying, so the result must not outlive the record or be
// kept while samples are added. Null stands for an index outside the array.
template <class Arrays>
const std::vector<double>* Find(const Arrays& arrays, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < arrays.size() ? &arrays[static_cast<std::size_t>(i)] : nullptr;
}

double Element(const std::vector<double>* samples, std::size_t index)
{
    if (!samples)
        return 0;
    if (index >= samples->size())
        throw std::out_of_range("sample " + std::to_string(index) + " of " + std::to_string(samples->size()));
    return (*samples)[index];
}

// Strictly greater (or smaller) replaces, so the first of equal extremes stays.
double Extreme(const std::vector<double>* samples, bool largest)
{
    if (!samples || samples->empty())
        return -1;
    // Starting from a real sample rather than 0 keeps the maximum right for all-negative data: −5,
    // −2, −9 give −2.
    double best = samples->front();
    for (double v : *samples)
        if (largest ? v > best : v < best)
            best = v;
    return best;
}

// The smallest minimum and largest maximum over the visible items; item 0 when none is visible.
template <class Visible, class Min, class Max>
std::pair<double, double> AutoRange(int count, Visible visible, Min min, Max max)
{
    bool any = false;
    double lo = 0, hi = 0;
    for (int i = 0; i < count; ++i) {
        if (!visible(i))
            continue;
        const double iMin = min(i), iMax = max(i);
        // The first visible item sets both bounds, whatever its values; otherwise the initial 0
        // would stay as the lower bound of positive data. Items spanning 120 to 180 and 90 to 150
        // give 90 to 180.
        if (!any || iMin < lo)
            lo = iMin;
        if (!any || iMax > hi)
            hi = iMax;
        any = true;
    }
    // With nothing visible and item 0 empty, both bounds are −1; a range without a span makes the
    // drawing code fall back to the axis row.
    return any ? std::pair{lo, hi} : std::pair{min(0), max(0)};
}

} // namespace

GaitRecord::GaitRecord(const GraphPanel* graph, std::string name, int framesPerSecond)
    : m_name(std::move(name)), m_framesPerSecond(framesPerSecond), m_graph(graph)
{
    if (framesPerSecond <= 0)
        throw std::invalid_argument("frame rate " + std::to_string(framesPerSecond) + " is not positive");
}

void GaitRecord::AddJointSample(int slot, double value)
{
    if (slot >= 0 && slot < kJointSlots)
        m_jointSamples[static_cast<std::size_t>(slot)].push_back(value);
}

void GaitRecord::AddUrSample(int curve, double value)
{
    if (curve >= 0 && curve < kUrCurves)
        m_urSamples[static_cast<std::size_t>(curve)].push_back(value);
}

double GaitRecord::JointSample(int slot, std::size_t frame) const { return Element(Find(m_jointSamples, slot), frame); }
double GaitRecord::UrSample(int curve, std::size_t index) const { return Element(Find(m_urSamples, curve), index); }

std::size_t GaitRecord::JointSampleCount(int slot) const
{
    const auto* samples = Find(m_jointSamples, slot);
    return samples ? samples->size() : 0;
}

std::size_t GaitRecord::UrSampleCount(int curve) const
{
    const auto* samples = Find(m_urSamples, curve);
    return samples ? samples->size() : 0;
}

double GaitRecord::GetRange(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_ranges.size()))
        throw std::out_of_range("range value " + std::to_string(i) + " out of range");
    return m_ranges[static_cast<std::size_t>(i)];
}

void GaitRecord::SetRange(int i, double value)
{
    // Called only for its bounds check, which throws before anything is written.
    GetRange(i);
    m_ranges[static_cast<std::size_t>(i)] = value;
}

double GaitRecord::JointMax(int slot) const { return Extreme(Find(m_jointSamples, slot), true); }
double GaitRecord::JointMin(int slot) const { return Extreme(Find(m_jointSamples, slot), false); }
double GaitRecord::UrMax(int curve) const { return Extreme(Find(m_urSamples, curve), true); }
double GaitRecord::UrMin(int curve) const { return Extreme(Find(m_urSamples, curve), false); }

void GaitRecord::AutoRangeJoints()
{
    // Without a graph no slot counts as visible, so the range falls back to slot 0 instead of
    // dereferencing null.
    const auto [lo, hi] = AutoRange(
        kJointSlots, [this](int s) { return m_graph && m_graph->JointVisible(s); },
        [this](int s) { return JointMin(s); }, [this](int s) { return JointMax(s); });
    m_ranges[kValueMin] = lo;
    m_ranges[kValueMax] = hi;
}

void GaitRecord::AutoRangeUr()
{
    const auto [lo, hi] = AutoRange(
        kUrCurves, [this](int k) { return m_graph && m_graph->UrVisible(k); },
        [this](int k) { return UrMin(k); }, [this](int k) { return UrMax(k); });
    m_ranges[kUrMin] = lo;
    m_ranges[kUrMax] = hi;
}

void GaitRecord::ResetRanges()
{
    AutoRangeJoints();
    AutoRangeUr();
    m_ranges[kTimeMin] = 0;
    // Frame 0 lies at time 0, so 101 frames at 50 per second end at 100 / 50 = 2 s. The count
    // becomes a double before 1 is taken off, since an unsigned 0 − 1 would wrap to a huge number.
    m_ranges[kTimeMax] = (static_cast<double>(FrameCount()) - 1) / m_framesPerSecond;
}

} // namespace analyser
