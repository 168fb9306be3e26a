/*
 * Exports the tracked joints of up to two video streams as CSV, TRC or C3D. The joints are first
 * gathered per stream in pixels, a fixed number of samples a frame. CSV writes each stream alone
 * from those, while TRC and C3D take them through the stream's calibration to metres and join the
 * sides on one time axis. That second path needs a calibration for every stream with video and
 * equal rates, and checks both before it writes. Around this, helpers pick the format from a file
 * name and word the messages about the files.
 */
#include "markora/model/lab_export.h"

#include "markora/model/frame_image.h"
#include "markora/model/frame_rate.h"
#include "markora/model/joint_alignment.h"
#include "markora/model/joint_labels.h"
#include "markora/model/messages.h"
#include "markora/model/stream_pair.h"
#include "markora/model/video_stream.h"

#include "labfiles/c3d_file.h"
#include "labfiles/csv_file.h"
#include "labfiles/joint_slots.h"
#include "labfiles/lab_file.h"
#include "labfiles/trc_file.h"

#include "jointtrack/writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <span>

namespace markora {
namespace {

std::string NotCalibrated(int n)
{
    const std::string s = std::to_string(n);
    return "Stream " + s + " is not calibrated: in a frame of it, Shift + right click where no marker is highlighted, "
           "choose \"Calibrate...\", drag a line of known length and type its length (batch: --calibrate" + s +
           " X1,Y1,X2,Y2,METRES). The CSV export works in pixels without calibration.";
}

std::string RatesDiffer(double rate1, double rate2)
{
    auto fps = [](double r) {
        char text[32];
        // Without a format to_chars gives the shortest text that reads back as the same number,
        // such as 25 or 29.97. It adds no terminating zero, so the string is cut at the returned
        // pointer.
        return std::string(text, std::to_chars(text, text + sizeof text, r).ptr);
    };
    return "Streams 1 and 2 have different frame rates (" + fps(rate1) + " and " + fps(rate2)
           + " frames per second); a TRC or C3D file holds one rate for all its markers. Export each stream "
             "alone as CSV, or load recordings of one frame rate.";
}

common::Status Written(const common::Status& status)
{
    if (!status.ok())
        return {common::StatusCode::CannotWrite, kCannotWriteFile, status.message};
    return {};
}

/// The picture height the lab's Y counts up from: the first panel's frame, or a frame decoded
/// for the purpose when the window shows none yet.
int ImageHeight(const CVideoStream& stream)
{
    // The height may be negative, so only its size is taken; 0 means the panel has no picture and
    // a frame must be decoded.
    if (const int h = std::abs(stream.panel(0).image.Height()); h > 0)
        return h;
    CFrameImage image;
    if (stream.source() && stream.source()->DecodeFrame(stream.start(), image) == 0)
        return std::abs(image.Height());
    return 0;
}

labfiles::LabData SideInMetres(const CVideoStream& stream, int n)
{
    labfiles::LabData side = StreamJointPixels(stream, n);
    const int height = ImageHeight(stream);
    // Gaps are left in place: a sample's frame and marker follow from its position in the flat
    // list.
    for (auto& sample : side.samples)
        if (sample)
            sample = stream.calibration()->ToLab(sample->x, sample->y, height);
    side.unit = labfiles::LengthUnit::Metres;
    return side;
}

/// Both sides on one time axis: sample k of each side, gaps where a side has ended.
labfiles::LabData BothSides(const std::vector<labfiles::LabData>& sides)
{
    // `sides` must not be empty, since front() is read below; ExportMetres returns before the call
    // when it is.
    labfiles::LabData both;
    both.frameRate = sides.front().frameRate;
    for (const auto& side : sides) {
        both.markers.insert(both.markers.end(), side.markers.begin(), side.markers.end());
        // This test must come before frameCount is raised. With sides of 100 and 80 frames the
        // second fails it, and the first side's times stay.
        if (side.frameCount >= both.frameCount)
            both.times = side.times; // the longer side's clock, when its frames have times of their own
        both.frameCount = std::max(both.frameCount, side.frameCount);
    }
    both.samples.reserve(both.frameCount * both.markers.size());
    // The order is frame, then side, then marker, matching both.markers. With five markers a side,
    // marker m of the second side in frame f lands at f * 10 + 5 + m. The ended side must still
    // push its gaps, or all later samples would shift.
    for (std::size_t f = 0; f < both.frameCount; ++f)
        for (const auto& side : sides)
            for (std::size_t m = 0; m < side.markers.size(); ++m)
                both.samples.push_back(f < side.frameCount ? side.At(f, m) : std::nullopt);
    return both;
}

// `write` takes the file and the joined data and returns a status, which Written turns into the
// caller's error. It runs only after both streams have passed the checks, so a refused export
// leaves an existing file as it was.
template <class Write>
common::Status ExportMetres(const CStreamPair& pair, const std::filesystem::path& file, Write write)
{
    std::vector<labfiles::LabData> sides;
    for (int n = 1; n <= 2; ++n) {
        const CVideoStream& stream = pair.Stream(n);
        if (!stream.HasVideo())
            continue;
        if (!stream.calibration())
            return {common::StatusCode::NotCalibrated, NotCalibrated(n), file.string()};
        sides.push_back(SideInMetres(stream, n));
    }
    if (sides.empty())
        return {common::StatusCode::NoVideo, kNoVideoLoaded, ""};
    // The rates are compared exactly: 29.97 and 30 are refused.
    if (sides.size() == 2 && sides[0].frameRate != sides[1].frameRate)
        return {common::StatusCode::RatesDiffer, RatesDiffer(sides[0].frameRate, sides[1].frameRate), file.string()};
    return Written(write(file, BothSides(sides)));
}

// Where robust detection found the joint's marker between pixels: the centre of the frame's
// marker at the joint's pixel, while that marker's pixel still is its centre rounded (a marker
// moved by hand has left it); the pixel itself otherwise.
common::Point3<double> JointPosition(const CMarkerList& markers, const JointPoint& joint)
{
    // A centre at (10.4, 20.6) rounds to pixel (10, 21) and is used while the marker is there.
    // Once the marker is moved to (12, 21), 10.4 no longer rounds to its x and the whole pixel is
    // returned.
    for (const CMarker& m : markers)
        if (m.x == joint.x && m.y == joint.y && m.centre && std::lround(m.centre->x) == m.x && std::lround(m.centre->y) == m.y)
            return {m.centre->x, m.centre->y, 0};
    return {double(joint.x), double(joint.y), 0};
}

} // namespace

double LabFrameRate(const CVideoStream& stream)
{
    return FrameRateOrDefault(stream.source() ? stream.source()->FramesPerSecond() : 0);
}

std::vector<std::string> LabMarkerNames(int n)
{
    std::vector<std::string> names;
    // Stream 2's slots follow stream 1's: with five joints they are 5 to 9.
    for (int j = 0; j < kJointCount; ++j)
        names.emplace_back(labfiles::SlotMarkerName((n == 1 ? 0 : kJointCount) + j));
    return names;
}

labfiles::LabData StreamJointPixels(const CVideoStream& stream, int n)
{
    const std::span<const CMarkerList> lists(stream.markerLists());
    // The stream's start and length must lie within its lists, as subspan does not check them.
    // From here on index 0 is frame start().
    const auto range = lists.subspan(static_cast<std::size_t>(stream.start()), static_cast<std::size_t>(stream.length()));
    // A single joint label anywhere in the range switches the whole range to matching by label.
    const bool labelled = std::ranges::any_of(range, HasJointLabel);
    const JointAlignment aligned = AlignJoints(range, labelled);

    labfiles::LabData data;
    data.frameRate = LabFrameRate(stream);
    data.unit = labfiles::LengthUnit::Pixels;
    data.markers = LabMarkerNames(n);
    data.frameCount = aligned.frames.size();
    // Times are filled only when the rate varies; otherwise they stay empty and frameRate alone
    // gives the clock. They count from the range's first frame, which is at 0.
    if (const CFrameSource* source = stream.source(); source && source->RateVaries()) {
        // The marker list after the last frame has no time of its own: one average frame later.
        const int frames = source->GetFrameCount();
        const double start = source->FrameSeconds(stream.start());
        for (std::size_t k = 0; k < data.frameCount; ++k) {
            const int f = stream.start() + static_cast<int>(k);
            // With 100 frames at an average of 25 per second, f = 100 gets the time of frame 99
            // plus 1 / 25, that is 0.04 seconds later.
            data.times.push_back(f < frames ? source->FrameSeconds(f) - start
                                            : source->FrameSeconds(frames - 1) - start + (f - frames + 1) / data.frameRate);
        }
    }
    data.samples.reserve(data.frameCount * kJointCount);
    // aligned.frames[f] and range[f] must be the same frame, because JointPosition looks the
    // joint's pixel up among that frame's markers. An absent joint adds an empty sample, so the
    // count per frame stays fixed.
    for (std::size_t f = 0; f < aligned.frames.size(); ++f)
        for (const auto& joint : aligned.frames[f])
            data.samples.push_back(joint ? labfiles::LabSample(JointPosition(range[f], *joint)) : labfiles::LabSample());
    return data;
}

common::Status ExportLabCsv(const CStreamPair& pair, const std::filesystem::path& base)
{
    if (pair.LoadedStreamCount() == 0)
        return {common::StatusCode::NoVideo, kNoVideoLoaded, ""};
    if (base.has_parent_path()) {
        // A folder that already exists is not an error here.
        std::error_code ec;
        std::filesystem::create_directories(base.parent_path(), ec);
        if (ec)
            return {common::StatusCode::CannotWrite, kCannotWriteFile,
                    base.parent_path().string() + ": cannot make the folder: " + ec.message()};
    }
    for (int n = 1; n <= 2; ++n) {
        const CVideoStream& stream = pair.Stream(n);
        if (!stream.HasVideo())
            continue;
        // ImageHeight may have to decode a frame, so it is asked only when a calibration needs the
        // height.
        const labfiles::CsvPlacement placement{static_cast<std::size_t>(stream.start()), stream.calibration(),
                                               stream.calibration() ? ImageHeight(stream) : 0};
        std::filesystem::path path = base;
        // += adds to the name without a separator: base "out/run" becomes "out/run1.csv".
        path += std::to_string(n) + ".csv";
        // The first failure ends the export; a file already written for stream 1 stays when stream
        // 2 fails.
        if (auto outcome = Written(labfiles::WriteCsvFile(path, StreamJointPixels(stream, n), placement)); !outcome)
            return outcome;
    }
    return {};
}

common::Status ExportLabTrc(const CStreamPair& pair, const std::filesystem::path& file)
{
    return ExportMetres(pair, file, labfiles::WriteTrcFile);
}

common::Status ExportLabC3d(const CStreamPair& pair, const std::filesystem::path& file)
{
    return ExportMetres(pair, file, labfiles::WriteC3dFile);
}

common::Status ExportLabFile(const CStreamPair& pair, const std::filesystem::path& path)
{
    if (const auto type = LabFileTypeOf(path))
        switch (*type) {
        case LabFileType::Trc: return ExportLabTrc(pair, path);
        case LabFileType::C3d: return ExportLabC3d(pair, path);
        // ExportLabCsv adds the number and extension itself, so "run.csv" is passed as "run" and
        // comes out as "run1.csv".
        case LabFileType::Csv: return ExportLabCsv(pair, std::filesystem::path(path).replace_extension());
        }
    return {common::StatusCode::CannotWrite, "Choose a .trc, .c3d or .csv file to export to.", path.string()};
}

std::optional<LabFileType> LabFileTypeOf(const std::filesystem::path& path)
{
    const std::string ext = labfiles::LowerExtension(path);
    if (ext == ".c3d")
        return LabFileType::C3d;
    if (ext == ".trc")
        return LabFileType::Trc;
    if (ext == ".csv")
        return LabFileType::Csv;
    return std::nullopt;
}

std::filesystem::path WithLabExtension(std::filesystem::path typed, LabFileType type)
{
    // Indexed by the enum's value, so the order must stay that of LabFileType.
    static constexpr const char* kExtensions[] = {".c3d", ".trc", ".csv"};
    // An unknown extension gives no type, which also differs from `type`: for TRC "run.v2" becomes
    // "run.v2.trc" and "run.csv" becomes "run.csv.trc".
    if (LabFileTypeOf(typed) != type)
        typed += kExtensions[static_cast<int>(type)];
    return typed;
}

std::vector<std::filesystem::path> LabExportFiles(const CStreamPair& pair, const std::filesystem::path& path,
                                                  LabFileType type)
{
    if (type != LabFileType::Csv)
        return {path};
    std::vector<std::filesystem::path> files;
    // These names must match what ExportLabFile makes through ExportLabCsv, or the list would name
    // other files than those written.
    for (int n = 1; n <= 2; ++n)
        if (pair.Stream(n).HasVideo())
            files.push_back(std::filesystem::path(path).replace_extension().concat(std::to_string(n) + ".csv"));
    return files;
}

namespace {
std::string Listed(const std::vector<std::filesystem::path>& files)
{
    std::string text;
    // The last entry is recognised by its address, so equal paths do not confuse it. Two files
    // read "a and b", three "a, b and c".
    for (const auto& file : files)
        text += (text.empty() ? "" : files.size() > 1 && &file == &files.back() ? " and " : ", ") + file.string();
    return text;
}
} // namespace

std::string WrittenNote(const std::vector<std::filesystem::path>& files)
{
    return "Written: " + Listed(files);
}

std::string ReplaceQuestion(const std::vector<std::filesystem::path>& existing)
{
    return existing.size() == 1 ? Listed(existing) + " already exists.\nDo you want to replace it?"
                                : Listed(existing) + " already exist.\nDo you want to replace them?";
}

} // namespace markora
