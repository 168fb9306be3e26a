/*
 * Picks the joint markers out of a lab file's data and, for data in metres, turns them into the
 * axes of the walk. ToJointMarkers first settles which marker serves each joint, then which
 * direction is up, then the walking direction that depends on it, and only then copies the
 * samples. Each decision worth telling the user is appended to one note. ReadJointMarkers adds the
 * reading of the file and the vertical its extension suggests.
 */
#include "labfiles/joint_markers.h"

#include "labfiles/joint_slots.h"
#include "labfiles/lab_file.h"

namespace labfiles {
namespace {

// The loop has no other end than a match, so the marker must be one of data.markers. Of equal
// names the first is taken.
std::size_t IndexOf(const LabData& data, const std::string& marker)
{
    std::size_t m = 0;
    while (data.markers[m] != marker)
        ++m;
    return m;
}

/// What goes before a further part of the note.
std::string Joined(const std::string& note, std::string_view source)
{
    return note.empty() ? std::string(source) + ": " : "; ";
}

double Dot(const common::Point3<double>& p, const std::array<double, 3>& v) { return p.x * v[0] + p.y * v[1] + p.z * v[2]; }

common::Outcome<MarkerMapping> MappingOf(const LabData& data, const JointReading& how, std::string_view source)
{
    // A mapping given by hand excludes the presets: if it cannot be resolved, its error is
    // returned and no preset is tried.
    if (how.mapping)
        return ResolveMarkerMapping(*how.mapping, data.markers, source);
    if (auto preset = MatchMarkerPreset(data.markers))
        return {std::move(*preset), {}};
    return {std::nullopt, {common::StatusCode::NoMarkers, std::string(source) + ": no preset finds a whole leg (hip, knee, ankle, heel and toes) among the markers: "
                                                             "the suite's L_HIP … R_TOES, or a side letter with a landmark (hip GTR, TROC, FTC or ASI, ASIS; "
                                                             "knee KNE, LFC, FLE, KJL; ankle ANK, LMA, MAL, FAL; heel HEE, CAL, FCC; toes TOE, MT2, FM2, MET, MT1, MT5); "
                                                             "the file names " + MarkerList(data.markers)}};
}

} // namespace

ExpectedUp ExpectedUpOf(const std::filesystem::path& path)
{
    // Any extension other than .c3d gets Y up, and any other than .trc is described as CSV.
    if (LowerExtension(path) == ".c3d")
        return {{2, 1}, "the default for C3D"};
    return {{1, 1}, "the default for " + std::string(LowerExtension(path) == ".trc" ? "TRC" : "CSV")};
}

common::Outcome<JointMarkers> ToJointMarkers(const LabData& data, const JointReading& how, const ExpectedUp& expected,
                                             std::string_view source)
{
    auto mapping = MappingOf(data, how, source);
    if (!mapping.value)
        return {std::nullopt, std::move(mapping.status)};
    const MarkerMapping& map = *mapping.value;

    JointMarkers out;
    out.data.frameRate = data.frameRate;
    out.data.unit = data.unit;
    out.data.frameCount = data.frameCount;
    // from[m] is the index in the source data of output marker m. Unmapped slots are skipped, so a
    // file with only the right leg has its hip at index 0.
    std::vector<std::size_t> from;
    for (std::size_t s = 0; s < 10; ++s)
        if (!map.markers[s].empty()) {
            out.data.markers.emplace_back(SlotMarkerName(static_cast<int>(s)));
            from.push_back(IndexOf(data, map.markers[s]));
        }
    // Markers that already carry the joint names need no explanation, and the note stays empty.
    if (map.preset != kOwnNames)
        out.note = std::string(source) + ": the joints are the markers " + MappingText(map)
                 + (map.preset.empty() ? ", as mapped by hand" : ", by the preset \"" + map.preset + "\"");

    SagittalAxes axes;
    if (data.unit == LengthUnit::Metres) {
        std::vector<std::array<std::size_t, 3>> vertical, walk;
        // Steps of five rely on whole legs in slot order: hip, knee, ankle, heel, toes. The
        // vertical is judged from hip, knee and heel, the walk from hip, heel and toes.
        for (std::size_t first = 0; first < from.size(); first += 5) {
            vertical.push_back({from[first], from[first + 1], from[first + 3]});
            walk.push_back({from[first], from[first + 3], from[first + 4]});
        }
        // A requested vertical beats the one the joints show, and that beats the expected one. The
        // data's finding is noted only where it differs from the expectation.
        SignedAxis up = expected.axis;
        if (how.up) {
            up = *how.up;
            out.note += Joined(out.note, source) + SignedAxisText(up) + " is up, as asked";
        } else if (const auto found = VerticalOfJoints(data, vertical); found && !(*found == expected.axis)) {
            up = *found;
            out.note += Joined(out.note, source) + SignedAxisText(up) + " is up, as the hip above the knee above the heel shows, not " + SignedAxisText(expected.axis) + " ("
                      + expected.why + ")";
        }
        axes = AxesOfWalk(data, up, walk);
    }

    // The new samples start out empty and only present ones are written, so gaps stay gaps.
    out.data.samples.resize(out.data.frameCount * from.size());
    for (std::size_t f = 0; f < data.frameCount; ++f)
        for (std::size_t m = 0; m < from.size(); ++m)
            if (const LabSample& p = data.At(f, from[m]))
                out.data.At(f, m) = data.unit == LengthUnit::Metres
                    ? common::Point3<double>{Dot(*p, axes.forward), Dot(*p, axes.up), Dot(*p, axes.side)}
                    : *p;
    return {std::move(out), {}};
}

common::Outcome<JointMarkers> ReadJointMarkers(const std::filesystem::path& path, const JointReading& how)
{
    auto read = ReadLabFile(path);
    if (!read.value)
        return {std::nullopt, std::move(read.status)};
    return ToJointMarkers(*read.value, how, ExpectedUpOf(path), path.string());
}

} // namespace labfiles
