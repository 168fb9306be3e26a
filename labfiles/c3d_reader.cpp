#include "labfiles/c3d_file.h"

#include "labfiles/c3d_events.h"
#include "labfiles/c3d_parameters.h"

#include "common/file_io.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace labfiles {
namespace {

constexpr std::size_t kBlock = 512;
constexpr std::uint8_t kPointKey = 0x50;
constexpr double kMaxHeaderFrame = 65535;

// The header and the parameter section lie within the first 509 blocks: the section starts at
// block 255 at the latest and holds at most 255 blocks.
constexpr std::size_t kHeadBytes = (254 + 255) * kBlock;
// A piece of a long file read at once: small enough to stay in the cache while it is decoded.
constexpr std::size_t kPieceBytes = 256 << 10;

/// Where the frames lie in the file and how to read a point of them.
struct FrameLayout {
    std::size_t dataAt = 0;
    std::size_t frameBytes = 0;
    std::size_t points = 0;
    bool floats = true;
    double toMetres = 0.001;
    C3dProcessor processor = C3dProcessor::Intel;
    bool zeroIsGap = true;
};

/// Decodes frames into samples, counting the points it took for gaps at (0, 0, 0).
class FrameDecoder {
public:
    FrameDecoder(const FrameLayout& layout, LabData& data) : m_layout(layout), m_data(data) {}
    /// Appends the samples of `count` frames held at `frames`, the first of them frame `first`.
    std::optional<std::string> Decode(const char* frames, std::size_t first, std::size_t count)
    {
        return WithProcessor(m_layout.processor, [&](auto p) {
            return m_layout.floats ? DecodeAs<decltype(p)::value, float>(frames, first, count)
                                   : DecodeAs<decltype(p)::value, std::int16_t>(frames, first, count);
        });
    }
    std::size_t ZeroGaps() const { return m_zeroGaps; }

private:
    template <C3dProcessor P, class Word>
    [[gnu::flatten]] std::optional<std::string> DecodeAs(const char* frames, std::size_t first, std::size_t count)
    {
        // Appended in file order: the table is written once, not cleared first. Flattened, so
        // that the one append is no call per sample in any of the six loops; the layout is
        // copied to locals so that the appends cannot make the loop reload it.
        const std::size_t points = m_layout.points, frameBytes = m_layout.frameBytes;
        const double s = m_layout.toMetres;
        const bool zeroIsGap = m_layout.zeroIsGap;
        std::vector<LabSample>& samples = m_data.samples;
        std::size_t zeroGaps = 0;
        for (std::size_t f = 0; f < count; ++f) {
            const char* p = frames + f * frameBytes;
            for (std::size_t m = 0; m < points; ++m, p += 4 * sizeof(Word)) {
                Word w[4];
                if constexpr (std::is_floating_point_v<Word>)
                    LoadPointFloats<P>(p, w);
                else
                    LoadPointInt16s<P>(p, w);
                // A negative residual marks a gap, so does NaN; an infinity is no position.
                bool gap = w[3] < 0;
                if constexpr (std::is_floating_point_v<Word>)
                    if (!std::isfinite(w[0]) || !std::isfinite(w[1]) || !std::isfinite(w[2]) || !std::isfinite(w[3])) {
                        if (!std::isnan(w[0]) && !std::isnan(w[1]) && !std::isnan(w[2]) && !std::isnan(w[3]))
                            return Infinite(first + f, m);
                        gap = true;
                    }
                if (!gap && zeroIsGap && w[0] == 0 && w[1] == 0 && w[2] == 0)
                    gap = true, ++zeroGaps;
                samples.push_back(gap ? LabSample() : LabSample(common::Point3<double>{w[0] * s, w[1] * s, w[2] * s}));
            }
        }
        m_zeroGaps += zeroGaps;
        return std::nullopt;
    }
    /// The damage of an infinite coordinate in frame `f`, point `m`: kept out of the loop.
    [[gnu::cold, gnu::noinline]] std::string Infinite(std::size_t f, std::size_t m) const
    {
        const std::string& label = m_data.markers[m];
        return "frame " + std::to_string(f + 1) + ", point " + std::to_string(m + 1)
               + (label.empty() ? std::string() : " (" + label + ")") + ": an infinite coordinate";
    }

    const FrameLayout& m_layout;
    LabData& m_data;
    std::size_t m_zeroGaps = 0;
};

/// Reads the header and the parameters from the file's first bytes (`head`: all of them, or at
/// least kHeadBytes of a file of `size` bytes).
class C3dParser {
public:
    C3dParser(std::string_view head, std::size_t size, std::string_view source)
        : m_bytes(head), m_size(size), m_source(source.empty() ? "the C3D data" : source)
    {
    }
    /// Rate, markers, events and frame count into `data`, with room for its samples; or the damage.
    std::optional<std::string> ReadLayout(const LabReadOptions& options, LabData& data, FrameLayout& layout);
    common::Outcome<LabData> Fail(const std::string& what) const
    {
        return {std::nullopt, {common::StatusCode::FormatError, m_source + ": " + what}};
    }
    /// The data, with a note of the points taken for gaps at (0, 0, 0).
    common::Outcome<LabData> Done(LabData&& data, const FrameDecoder& decoder) const
    {
        if (decoder.ZeroGaps() > 0)
            data.notes.push_back(m_source + ": " + std::to_string(decoder.ZeroGaps())
                                 + " samples at (0, 0, 0) taken for gaps, as older systems mark a missing marker");
        return {std::move(data), {}};
    }

private:
    std::uint8_t Byte(std::size_t at) const { return static_cast<std::uint8_t>(m_bytes[at]); }
    double HeaderWord(std::size_t word) const
    {
        return static_cast<std::uint16_t>(WithProcessor(m_processor, [&](auto p) { return LoadInt16<decltype(p)::value>(m_bytes.data() + 2 * word); }));
    }
    double HeaderFloat(std::size_t word) const
    {
        return WithProcessor(m_processor, [&](auto p) { return LoadFloat<decltype(p)::value>(m_bytes.data() + 2 * word); });
    }
    /// POINT:NAME's value; the header's `fallback` where the parameter is missing or unusable.
    std::optional<double> PointValue(std::string_view name, double fallback, bool usable(double)) const
    {
        if (const C3dParameter* p = m_parameters.Find("POINT", name))
            if (const auto v = p->Count16(); v && usable(*v))
                return v;
        return usable(fallback) ? std::optional<double>(fallback) : std::nullopt;
    }
    std::optional<std::string> ReadLabels(std::size_t count, LabData& data) const;
    std::optional<double> LongFrameCount() const;

    std::string_view m_bytes;
    std::size_t m_size;
    std::string m_source;
    C3dProcessor m_processor = C3dProcessor::Intel;
    C3dParameters m_parameters;
};

std::optional<std::string> C3dParser::ReadLabels(std::size_t count, LabData& data) const
{
    // Writers put the names past the 255th in LABELS2, LABELS3, …
    std::vector<const C3dParameter*> lists;
    for (int i = 1; const C3dParameter* labels = m_parameters.Find("POINT", i == 1 ? "LABELS" : "LABELS" + std::to_string(i)); ++i)
        lists.push_back(labels);
    std::size_t named = 0;
    for (const C3dParameter* labels : lists) {
        if (labels->type != kC3dChar || labels->dims.size() != 2 || labels->dims[0] == 0)
            return "POINT:LABELS is not a list of names";
        for (std::size_t i = 0; i < labels->StringCount() && data.markers.size() < count; ++i)
            data.markers.emplace_back(labels->String(i));
        named += labels->StringCount();
    }
    if (named < count)
        return "POINT:USED says " + std::to_string(count) + " points, POINT:LABELS names " + std::to_string(named);
    return std::nullopt;
}

/// Where POINT:FRAMES cannot say more than 65535: TRIAL's range or POINT:LONG_FRAMES.
std::optional<double> C3dParser::LongFrameCount() const
{
    const C3dParameter* s = m_parameters.Find("TRIAL", "ACTUAL_START_FIELD");
    const C3dParameter* e = m_parameters.Find("TRIAL", "ACTUAL_END_FIELD");
    if (s && e && s->type == kC3dInt16 && e->type == kC3dInt16 && s->Count() == 2 && e->Count() == 2) {
        const double first = *s->Count16(0) + *s->Count16(1) * 65536;
        const double last = *e->Count16(0) + *e->Count16(1) * 65536;
        return last - first + 1;  // negative for an end before the start
    }
    if (const C3dParameter* longFrames = m_parameters.Find("POINT", "LONG_FRAMES"))
        if (const auto n = longFrames->Number(); n && *n >= kMaxHeaderFrame && *n == std::floor(*n))
            return *n;
    return std::nullopt;
}

std::optional<std::string> C3dParser::ReadLayout(const LabReadOptions& options, LabData& data, FrameLayout& layout)
{
    if (m_size < kBlock)
        return "not a C3D file: " + std::to_string(m_size) + " bytes, shorter than the 512-byte header";
    if (Byte(1) != kPointKey)
        return "not a C3D file: the second byte is " + std::to_string(Byte(1)) + ", not 80 (0x50)";
    const std::size_t parameterBlock = Byte(0);
    if (parameterBlock < 2 || (parameterBlock - 1) * kBlock + 4 > m_size)
        return "the header points to parameter block " + std::to_string(parameterBlock) + ", which the file does not hold";
    const std::size_t start = (parameterBlock - 1) * kBlock;
    const std::uint8_t processor = Byte(start + 3);
    if (processor < static_cast<std::uint8_t>(C3dProcessor::Intel) || processor > static_cast<std::uint8_t>(C3dProcessor::Mips))
        return "the processor type " + std::to_string(processor) + " is unknown (84 Intel, 85 DEC and 86 MIPS are read)";
    m_processor = static_cast<C3dProcessor>(processor);

    const std::size_t blocks = Byte(start + 2);
    const std::size_t declaredEnd = start + blocks * kBlock;
    if (blocks == 0 || declaredEnd > m_size)
        return "the parameter section claims " + std::to_string(blocks) + " blocks of 512 bytes at byte "
               + std::to_string(start) + ", the file holds " + std::to_string(m_size) + " bytes";
    // Some writers declare fewer blocks than their parameters fill: the section runs on to
    // the header's data start.
    const double headerDataStart = HeaderWord(8);
    const std::size_t sectionEnd = std::max(declaredEnd, std::min({static_cast<std::size_t>(std::max(headerDataStart - 1, 0.0)) * kBlock,
                                                                    start + 255 * kBlock, m_size}));
    if (auto error = m_parameters.Read(m_bytes, start, sectionEnd, m_processor))
        return error;

    // The header's values stand in for POINT parameters a writer left out or left at zero.
    const double headerFirst = HeaderWord(3), headerLast = HeaderWord(4);
    const auto points = PointValue("USED", HeaderWord(1), [](double v) { return v >= 0; });
    const auto dataStart = PointValue("DATA_START", headerDataStart, [](double v) { return v >= 2; });
    const auto headerFrames = headerLast >= headerFirst ? headerLast - headerFirst + 1 : -1;
    auto frames = PointValue("FRAMES", headerFrames, [](double v) { return v >= 0; });
    std::optional<double> scale, rate;
    for (auto [name, value, header] : {std::tuple{"SCALE", &scale, HeaderFloat(6)}, std::tuple{"RATE", &rate, HeaderFloat(10)}}) {
        const C3dParameter* p = m_parameters.Find("POINT", name);
        *value = p ? p->Number() : std::nullopt;
        if (!*value && std::isfinite(header))
            *value = header;
    }
    if (!points || !scale || !rate || !frames || !dataStart || *scale == 0 || *rate <= 0)
        return "POINT:USED, SCALE, RATE, FRAMES or DATA_START has no usable value, nor has the header";

    double metresPerUnit = 0.001;
    if (const C3dParameter* units = m_parameters.Find("POINT", "UNITS"); units && units->type == kC3dChar) {
        // Some writers store one unit per point: the first one holds for all.
        const std::string_view unit = units->dims.empty() ? TrimmedC3dText(units->bytes) : units->String(0);
        metresPerUnit = unit == "mm" ? 0.001 : unit == "m" ? 1 : unit == "cm" ? 0.01 : 0;
        if (metresPerUnit == 0)
            return "POINT:UNITS \"" + std::string(unit) + "\" is not mm, cm or m";
    }

    data.frameRate = *rate;
    data.unit = LengthUnit::Metres;
    for (auto [name, screen] : {std::pair{"X_SCREEN", &data.xScreen}, std::pair{"Y_SCREEN", &data.yScreen}})
        if (const C3dParameter* p = m_parameters.Find("POINT", name); p && p->type == kC3dChar)
            *screen = TrimmedC3dText(p->bytes);
    const auto pointCount = static_cast<std::size_t>(*points);
    if (pointCount > 0)
        if (auto error = ReadLabels(pointCount, data))
            return error;

    const bool floats = *scale < 0;
    const std::size_t word = floats ? 4 : 2;
    const std::size_t analogWords = static_cast<std::size_t>(HeaderWord(2));
    const std::size_t frameBytes = (4 * pointCount + analogWords) * word;
    const std::size_t dataAt = (static_cast<std::size_t>(*dataStart) - 1) * kBlock;
    double frameCount = *frames;
    const std::size_t wholeFrames = frameBytes > 0 && dataAt <= m_size ? (m_size - dataAt) / frameBytes : 0;
    if (frameCount == kMaxHeaderFrame) {
        if (const auto longCount = LongFrameCount())
            frameCount = *longCount;
        else if (frameBytes > 0 && wholeFrames > frameCount) {
            frameCount = static_cast<double>(wholeFrames);
            data.notes.push_back(m_source + ": POINT:FRAMES says 65535, the most it can hold, and nothing says more: the "
                                 + std::to_string(wholeFrames) + " frames the data hold are read");
        }
    }
    if (frameCount < 0)
        return "TRIAL:ACTUAL_END_FIELD lies before ACTUAL_START_FIELD";
    auto holds = [&](double n) { return dataAt <= m_size && (frameBytes == 0 || n <= static_cast<double>(wholeFrames)); };
    // Some writers count a frame more in POINT:FRAMES than the header's range, which the data
    // end with (up to the padding of their last block).
    const bool dataEndWithHeader = headerFrames >= 0 && holds(headerFrames)
                                   && m_size - dataAt - static_cast<std::size_t>(headerFrames) * frameBytes < kBlock;
    if (!holds(frameCount) && frameCount == *frames && dataEndWithHeader) {
        data.notes.push_back(m_source + ": POINT:FRAMES says " + std::to_string(static_cast<std::size_t>(frameCount))
                             + " frames, the header and the data " + std::to_string(static_cast<std::size_t>(headerFrames))
                             + ": those are read");
        frameCount = headerFrames;
    }
    if (!holds(frameCount))
        return "the file claims " + std::to_string(static_cast<std::size_t>(frameCount)) + " frames of " + std::to_string(frameBytes)
               + " bytes from block " + std::to_string(static_cast<std::size_t>(*dataStart)) + ", it holds "
               + std::to_string(m_size) + " bytes: it was cut short";

    double firstFrame = headerFirst;
    if (const C3dParameter* s = m_parameters.Find("TRIAL", "ACTUAL_START_FIELD"); s && s->type == kC3dInt16 && s->Count() == 2)
        firstFrame = *s->Count16(0) + *s->Count16(1) * 65536;
    if (auto error = ReadFootEvents(m_parameters, (std::max(firstFrame, 1.0) - 1) / *rate, data.events))
        return error;

    data.frameCount = static_cast<std::size_t>(frameCount);
    data.samples.reserve(data.frameCount * pointCount);
    layout = {dataAt, frameBytes, pointCount, floats, metresPerUnit * (floats ? 1 : *scale), m_processor, options.zeroIsGap};
    return std::nullopt;
}

/// Reads a long file a piece at a time, decoding each piece while it is still in the cache, so
/// the whole file is never held; nothing when it cannot be read so (not a regular file, short,
/// failing or changing while read), for the plain reading of the whole file to report.
std::optional<common::Outcome<LabData>> StreamC3dFile(const std::filesystem::path& path, const LabReadOptions& options)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    struct stat status {};
    if (!file || fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)
        || static_cast<std::size_t>(status.st_size) <= kHeadBytes)
        return std::nullopt;
    const auto size = static_cast<std::size_t>(status.st_size);
    std::string head(kHeadBytes, '\0');
    if (std::fread(head.data(), 1, head.size(), file.get()) != head.size())
        return std::nullopt;
    C3dParser parser(head, size, path.string());
    LabData data;
    FrameLayout layout;
    if (auto error = parser.ReadLayout(options, data, layout))
        return parser.Fail(*error);
    if (std::fseek(file.get(), static_cast<long>(layout.dataAt), SEEK_SET) != 0)
        return std::nullopt;
    FrameDecoder decoder(layout, data);
    const std::size_t framesPerPiece = std::max<std::size_t>(1, kPieceBytes / std::max<std::size_t>(1, layout.frameBytes));
    std::string piece(std::min(framesPerPiece, data.frameCount) * layout.frameBytes, '\0');
    for (std::size_t f = 0; f < data.frameCount;) {
        const std::size_t n = std::min(framesPerPiece, data.frameCount - f);
        if (layout.frameBytes > 0 && std::fread(piece.data(), layout.frameBytes, n, file.get()) != n)
            return std::nullopt;
        if (auto error = decoder.Decode(piece.data(), f, n))
            return parser.Fail(*error);
        f += n;
    }
    return parser.Done(std::move(data), decoder);
}

} // namespace

common::Outcome<LabData> ParseC3d(std::string_view bytes, std::string_view source, const LabReadOptions& options)
{
    C3dParser parser(bytes, bytes.size(), source);
    LabData data;
    FrameLayout layout;
    if (auto error = parser.ReadLayout(options, data, layout))
        return parser.Fail(*error);
    FrameDecoder decoder(layout, data);
    if (auto error = decoder.Decode(bytes.data() + layout.dataAt, 0, data.frameCount))
        return parser.Fail(*error);
    return parser.Done(std::move(data), decoder);
}

common::Outcome<LabData> ReadC3dFile(const std::filesystem::path& path, const LabReadOptions& options)
{
    if (auto streamed = StreamC3dFile(path, options))
        return std::move(*streamed);
    return common::ParseFile(path, [&](std::string_view bytes, std::string_view source) { return ParseC3d(bytes, source, options); });
}

} // namespace labfiles
