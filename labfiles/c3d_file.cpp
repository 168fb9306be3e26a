/*
 * Turns a LabData into the bytes of a C3D file and back. Writing goes from C3dCannotHold to
 * FormatC3d, which lays the parameters out twice, fills the header and appends four floats per
 * sample. Reading takes a streamed route for long regular files and a whole-file route otherwise,
 * and both use C3dParser: ReadLayout has to succeed first, because it checks the sizes and fills
 * the FrameLayout that Decode relies on. Samples run frame by frame, and marker by marker within a
 * frame, in metres in memory and in millimetres in the written file.
 */
#include "labfiles/c3d_file.h"

#include "common/file_io.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>

// The reading side depends on this as well: Int16, Number and Decode copy file bytes straight into
// native values.
static_assert(std::endian::native == std::endian::little, "the C3D writer stores Intel byte order as the machine does");

namespace labfiles {
namespace {

constexpr std::size_t kBlock = 512;
constexpr std::uint8_t kPointKey = 0x50;
constexpr std::uint8_t kIntel = 84, kDec = 85, kMips = 86;
constexpr std::size_t kMaxHeaderFrame = 65535;

// The absolute value is the size of one element in bytes, which is how Parameter::Count and
// ReadParameters use it; the minus sign only sets text apart from kByte.
enum : std::int8_t { kChar = -1, kByte = 1, kInt16 = 2, kFloat = 4 };

// The Put functions overwrite bytes that must already exist in `out`; the Append functions grow
// it.
void PutInt16(std::string& out, std::size_t at, std::int16_t v) { std::memcpy(out.data() + at, &v, 2); }
void PutFloat(std::string& out, std::size_t at, float v) { std::memcpy(out.data() + at, &v, 4); }
void AppendInt16(std::string& out, std::int16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); }
void AppendFloat(std::string& out, float v) { out.append(reinterpret_cast<const char*>(&v), 4); }

/// Builds the parameter records; each record's offset to the next is patched in when the next
/// one starts, and the last keeps 0.
class ParameterWriter {
public:
    // The negated id marks the record as a group, while parameters carry the same id as a positive
    // number. POINT is written with -1 and its parameters with 1, and ReadParameters pairs them
    // again by that number.
    void Group(std::int8_t id, std::string_view name)
    {
        Start(name, static_cast<std::int8_t>(-id));
        m_out += '\0';  // no description
    }
    // Without `array` the record has no dimensions and stands for a single value, so `values` must
    // then hold exactly one. With it, {1, 0} is written as one dimension of 2 followed by two
    // int16.
    void Int16(std::int8_t group, std::string_view name, std::initializer_list<std::int16_t> values, bool array = false)
    {
        Start(name, group);
        m_out += static_cast<char>(kInt16);
        Dimensions(array ? std::initializer_list<std::size_t>{values.size()} : std::initializer_list<std::size_t>{});
        for (const std::int16_t v : values)
            AppendInt16(m_out, v);
        m_out += '\0';
    }
    void Float(std::int8_t group, std::string_view name, float value)
    {
        Start(name, group);
        m_out += static_cast<char>(kFloat);
        Dimensions({});
        AppendFloat(m_out, value);
        m_out += '\0';
    }
    /// Strings padded with spaces to one length: dimensions (length, count).
    void Strings(std::int8_t group, std::string_view name, const std::vector<std::string>& values, std::size_t length)
    {
        Start(name, group);
        m_out += static_cast<char>(kChar);
        Dimensions({length, values.size()});
        for (const std::string& v : values)
            m_out += v + std::string(length - v.size(), ' ');
        m_out += '\0';
    }
    void String(std::int8_t group, std::string_view name, std::string_view value)
    {
        Start(name, group);
        m_out += static_cast<char>(kChar);
        Dimensions({value.size()});
        m_out += value;
        m_out += '\0';
    }
    // Gives the buffer away, so the writer is finished after this call.
    std::string Finish()
    {
        return std::move(m_out);
    }

private:
    void Start(std::string_view name, std::int8_t id)
    {
        // An offset counts from its own position, not from the start of its record. The first
        // group, POINT, has its offset at byte 11 and ends at 14, so the next Start stores 3
        // there.
        if (m_lastOffset)
            PutInt16(m_out, *m_lastOffset, static_cast<std::int16_t>(m_out.size() - *m_lastOffset));
        m_out += static_cast<char>(name.size());
        m_out += static_cast<char>(id);
        m_out += name;
        m_lastOffset = m_out.size();
        AppendInt16(m_out, 0);
    }
    // The count and each dimension take one byte, so a dimension above 255 would be cut to its low
    // eight bits; C3dCannotHold turns down such marker lists and names.
    void Dimensions(std::initializer_list<std::size_t> dims)
    {
        m_out += static_cast<char>(dims.size());
        for (const std::size_t d : dims)
            m_out += static_cast<char>(static_cast<std::uint8_t>(d));
    }

    // The four bytes that open the parameter section. The third is the number of blocks, which is
    // known only after the layout and is filled in by FormatC3d.
    std::string m_out = std::string{'\x01', static_cast<char>(kPointKey), '\0', static_cast<char>(kIntel)};
    // Position of the latest record's offset field; empty until the first record, which has no
    // predecessor to patch.
    std::optional<std::size_t> m_lastOffset;
};

enum : std::int8_t { kPointGroup = 1, kAnalogGroup = 2, kTrialGroup = 3 };

std::string Parameters(const LabData& data, std::size_t dataStartBlock)
{
    // Starts at 1 so that empty names still get a length above zero, which ReadLayout demands of
    // POINT:LABELS.
    std::size_t labelLength = 1;
    for (const std::string& name : data.markers)
        labelLength = std::max(labelLength, name.size());
    // The step through uint16 keeps the bit pattern of counts above 32767: 40000 is stored as
    // -25536, and Count16 adds 65536 to get 40000 back. Longer takes are capped at 65535, the
    // value at which ReadLayout turns to the TRIAL range.
    const auto frames16 = static_cast<std::int16_t>(static_cast<std::uint16_t>(std::min(data.frameCount, kMaxHeaderFrame)));
    const auto end = static_cast<std::uint32_t>(data.frameCount);

    ParameterWriter p;
    p.Group(kPointGroup, "POINT");
    p.Int16(kPointGroup, "USED", {static_cast<std::int16_t>(data.markers.size())});
    p.Int16(kPointGroup, "FRAMES", {frames16});
    // The sign carries the meaning: a negative scale tells the reader that the points are floats
    // and need no scaling.
    p.Float(kPointGroup, "SCALE", -1.0f);
    p.Float(kPointGroup, "RATE", static_cast<float>(data.frameRate));
    p.Int16(kPointGroup, "DATA_START", {static_cast<std::int16_t>(dataStartBlock)});
    p.Strings(kPointGroup, "LABELS", data.markers, labelLength);
    // One empty description per marker, each padded to a single space.
    p.Strings(kPointGroup, "DESCRIPTIONS", std::vector<std::string>(data.markers.size()), 1);
    p.String(kPointGroup, "UNITS", "mm");
    p.Group(kAnalogGroup, "ANALOG");
    p.Int16(kAnalogGroup, "USED", {0});
    p.Float(kAnalogGroup, "RATE", static_cast<float>(data.frameRate));
    p.Group(kTrialGroup, "TRIAL");
    // Frames are numbered from 1, and each number is split into a low and a high word. For 70000
    // frames the end is {4464, 1}, since 4464 + 1 * 65536 = 70000, and the reader gets 70000 - 1 +
    // 1 frames.
    p.Int16(kTrialGroup, "ACTUAL_START_FIELD", {1, 0}, true);
    p.Int16(kTrialGroup, "ACTUAL_END_FIELD",
            {static_cast<std::int16_t>(end & 0xFFFF), static_cast<std::int16_t>(end >> 16)}, true);
    return p.Finish();
}

} // namespace

// Expects data that C3dCannotHold has no objection to. The samples are written as they stand, so
// their number has to be frameCount times the number of markers for the counts in the header to
// match the frames.
std::string FormatC3d(const LabData& data)
{
    // The parameter section's size does not depend on the data start block (one int16), so it
    // is laid out once to count its blocks.
    const std::size_t parameterBlocks = (Parameters(data, 0).size() + kBlock - 1) / kBlock;
    // Blocks are numbered from 1. The header is block 1 and the parameters start at block 2, so
    // with 2 parameter blocks the frames start at block 4, byte 1536.
    const std::size_t dataStart = 2 + parameterBlocks;
    std::string parameters = Parameters(data, dataStart);
    // The count goes in before the section is padded to the full length it announces; the reader
    // takes the section's end from this byte.
    parameters[2] = static_cast<char>(parameterBlocks);
    parameters.resize(parameterBlocks * kBlock, '\0');

    std::string out(kBlock, '\0');
    // Number of the block where the parameters start; ReadLayout turns it into byte (2 - 1) * 512.
    out[0] = 2;
    out[1] = static_cast<char>(kPointKey);
    PutInt16(out, 2, static_cast<std::int16_t>(data.markers.size()));
    PutInt16(out, 4, 0);  // analog measurements per frame
    // First and last frame, counted from 1, with the last one capped like POINT:FRAMES.
    PutInt16(out, 6, 1);
    PutInt16(out, 8, static_cast<std::int16_t>(static_cast<std::uint16_t>(std::min(data.frameCount, kMaxHeaderFrame))));
    PutInt16(out, 10, 0);  // largest interpolation gap
    // Scale, data start and rate repeat the values in the POINT group, which are the ones
    // ReadLayout uses, so both places have to change together.
    PutFloat(out, 12, -1.0f);
    PutInt16(out, 16, static_cast<std::int16_t>(dataStart));
    PutInt16(out, 18, 0);  // analog samples per frame
    PutFloat(out, 20, static_cast<float>(data.frameRate));
    out += parameters;

    const std::size_t dataAt = out.size();
    // Four floats of 4 bytes per sample. The pointer is taken after the resize because growing the
    // string can move its buffer.
    out.resize(dataAt + data.samples.size() * 16);
    char* p = out.data() + dataAt;
    for (const auto& sample : data.samples) {
        // A coordinate of 1.2345 m is stored as 1234.5. The fourth value alone marks a gap: Decode
        // looks at its sign and ignores the zeros, so a real point at the origin stays a point.
        const float point[4] = {sample ? static_cast<float>(sample->x * 1000) : 0.0f,
                                sample ? static_cast<float>(sample->y * 1000) : 0.0f,
                                sample ? static_cast<float>(sample->z * 1000) : 0.0f, sample ? 0.0f : -1.0f};
        std::memcpy(p, point, sizeof point);
        p += sizeof point;
    }
    return out;
}

std::optional<std::string> C3dCannotHold(const LabData& data)
{
    // The label dimensions are single bytes, the frame range 32 bits, the millimetres floats.
    const bool longName = std::any_of(data.markers.begin(), data.markers.end(), [](const std::string& n) { return n.size() > 255; });
    if (data.markers.size() > 255 || longName || data.frameCount > 0xFFFFFFFFu)
        return "a C3D file holds at most 255 markers with names of at most 255 characters";
    // Times 1000 this is 3.0e38, still below the largest float of about 3.4e38, so the conversion
    // in FormatC3d cannot overflow.
    constexpr double kLargestMetres = 3.0e35;
    // Gaps are passed over. The test is a negated "less than" because comparisons with NaN are
    // false, so NaN is refused along with infinity and values too large.
    for (const auto& s : data.samples)
        if (s && !(std::fabs(s->x) < kLargestMetres && std::fabs(s->y) < kLargestMetres && std::fabs(s->z) < kLargestMetres))
            return "a coordinate is too large for the C3D file's floating-point millimetres";
    // Written as a negation for the same reason: a NaN rate fails both comparisons and is refused.
    if (!(data.frameRate > 0 && data.frameRate < 3.0e38))
        return "the frame rate is not a positive number a C3D file can hold";
    return std::nullopt;
}

// The check comes before any formatting, so refused data leaves the file system untouched.
common::Status WriteC3dFile(const std::filesystem::path& path, const LabData& data)
{
    if (const auto problem = C3dCannotHold(data))
        return {common::StatusCode::CannotWrite, path.string() + ": " + *problem};
    return common::WriteFileAtomically(path, FormatC3d(data));
}

namespace {

// One parameter as found in the file. `bytes` is a view into the buffer given to the parser, so it
// must not outlive that buffer.
struct Parameter {
    std::int8_t type = 0;
    std::vector<std::size_t> dims;
    std::string_view bytes;

    // The default type 0 would divide by zero; ReadParameters stores a parameter only after its
    // type has proved to be one of the four known ones.
    std::size_t Count() const { return bytes.size() / static_cast<std::size_t>(std::abs(type)); }
    // Gives nothing for an index past the end, for text and for a float that is NaN or infinite,
    // so callers test one optional instead of the type. The values are copied out with memcpy
    // because they can lie at any address in the file.
    std::optional<double> Number(std::size_t i = 0) const
    {
        if (i >= Count())
            return std::nullopt;
        if (type == kInt16) {
            std::int16_t v;
            std::memcpy(&v, bytes.data() + 2 * i, 2);
            return v;
        }
        if (type == kFloat) {
            float v;
            std::memcpy(&v, bytes.data() + 4 * i, 4);
            return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
        }
        if (type == kByte)
            return static_cast<std::uint8_t>(bytes[i]);
        return std::nullopt;
    }
    /// An int16 count, read as unsigned as C3D writers store counts.
    std::optional<double> Count16(std::size_t i = 0) const
    {
        const auto v = Number(i);
        return v && type == kInt16 && *v < 0 ? std::optional<double>(*v + 65536) : v;
    }
};

// Zero bytes are stripped only at the end, where fixed-length text is padded; spaces go from both
// ends. Text made up of padding alone becomes empty.
std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return s;
}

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
    // Chooses between 4-byte floats and 2-byte integers for every word of a frame, analog words
    // included.
    bool floats = true;
    // Factor from a stored number to metres; for integer data it already contains POINT:SCALE.
    double toMetres = 0.001;
};

/// Reads the header and the parameters from the file's first bytes (`head`: all of them, or at
/// least kHeadBytes of a file of `size` bytes), then decodes the frames as they are handed to it.
class C3dParser {
public:
    C3dParser(std::string_view head, std::size_t size, std::string_view source)
        : m_bytes(head), m_size(size), m_source(source)
    {
    }
    /// Rate, markers and frame count into `data`, with room for its samples; or the damage.
    std::optional<std::string> ReadLayout(LabData& data, FrameLayout& layout);
    /// Appends the samples of `count` frames held at `frames`, the first of them frame `first`.
    static std::optional<std::string> Decode(const FrameLayout& layout, const char* frames, std::size_t first,
                                             std::size_t count, LabData& data);
    // Returns no LabData beside the message, so whatever was filled in before the damage is
    // dropped.
    common::Outcome<LabData> Fail(const std::string& what) const { return {std::nullopt, {common::StatusCode::FormatError, std::string(m_source) + ": " + what}}; }
                                                                                          
                                                                                          private:
                                                                                          std::uint8_t Byte(std::size_t at) const { return static_cast<std::uint8_t>(m_bytes[at]); }
                                                                                          std::int16_t Int16(std::size_t at) const
                                                                                          {
                                                                                          std::int16_t v;
        std::memcpy(&v, m_bytes.data() + at, 2);
        return v;
    }
    std::optional<std::string> ReadParameters(std::size_t start);
    // The key is "GROUP:NAME" with upper and lower case kept apart; a null result means the
    // parameter is absent.
    const Parameter* Find(std::string_view group, std::string_view name) const
    {
        const auto it = m_parameters.find(std::string(group) + ':' + std::string(name));
        return it == m_parameters.end() ? nullptr : &it->second;
    }

    std::string_view m_bytes;
    // Size of the whole file, which can exceed m_bytes when streaming. Claims about the file are
    // checked against this, while reads have to stay inside m_bytes.
    std::size_t m_size;
    std::string_view m_source;
    std::map<std::string, Parameter> m_parameters;
};

// Walks the linked records and collects the parameters first, then joins them to their groups,
// because a parameter may come before the record that names its group.
std::optional<std::string> C3dParser::ReadParameters(std::size_t start)
{
    const std::size_t blocks = Byte(start + 2);
    const std::size_t end = start + blocks * kBlock;
    if (blocks == 0 || end > m_size)
        return "the parameter section claims " + std::to_string(blocks) + " blocks of 512 bytes at byte "
               + std::to_string(start) + ", the file holds " + std::to_string(m_size) + " bytes";
    std::map<int, std::string> groups;
    struct Pending {
        int group;
        std::string name;
        Parameter parameter;
    };
    std::vector<Pending> pending;
    std::size_t at = start + 4;
    for (;;) {
        auto where = [&] { return " (parameter record at byte " + std::to_string(at) + ")"; };
        if (at + 2 > end)
            return "the parameter section ends inside a record" + where();
        // The length byte is signed, and a negative one marks a locked item in the C3D format;
        // 0xFC is -4 and means a name of 4 characters.
        const std::size_t nameLength = static_cast<std::size_t>(std::abs(static_cast<std::int8_t>(Byte(at))));
        const auto id = static_cast<std::int8_t>(Byte(at + 1));
        // Either zero ends the list, so the padding after the last record is not taken for another
        // one.
        if (nameLength == 0 || id == 0)
            break;
        const std::size_t offsetAt = at + 2 + nameLength;
        if (offsetAt + 2 > end)
            return "the parameter section ends inside a record" + where();
        const std::string name(m_bytes.substr(at + 2, nameLength));
        const std::int16_t offset = Int16(offsetAt);
        // Counted from the offset field, matching ParameterWriter::Start. A negative offset gives
        // a meaningless position here, but it is refused below before `next` is used.
        const std::size_t next = offsetAt + static_cast<std::size_t>(static_cast<std::uint16_t>(offset));
        if (id < 0) {
            groups[-id] = name;
        } else {
            std::size_t p = offsetAt + 2;
            if (p + 2 > end)
                return "the parameter " + name + " ends early" + where();
            Parameter parameter;
            parameter.type = static_cast<std::int8_t>(Byte(p));
            const std::size_t dimCount = Byte(p + 1);
            p += 2;
            if (parameter.type != kChar && parameter.type != kByte && parameter.type != kInt16 && parameter.type != kFloat)
                return "the parameter " + name + " has the unknown data type " + std::to_string(parameter.type) + where();
            if (dimCount > 7 || p + dimCount > end)
                return "the parameter " + name + " has a damaged list of dimensions" + where();
            // Without dimensions the product stays at one element, a single value. Dimensions (4,
            // 3) of text give 1 * 4 * 3 = 12 bytes, and a dimension of 0 gives an empty parameter.
            std::size_t size = static_cast<std::size_t>(std::abs(parameter.type));
            for (std::size_t d = 0; d < dimCount; ++d) {
                parameter.dims.push_back(Byte(p + d));
                size *= parameter.dims.back();  // at most 4 · 255^7: no overflow
            }
            p += dimCount;
            if (p + size > end)
                return "the parameter " + name + " claims " + std::to_string(size) + " bytes of data, the section holds "
                       + std::to_string(end - p) + where();
            parameter.bytes = m_bytes.substr(p, size);
            pending.push_back({id, name, parameter});
        }
        // Checked after the record has been stored, since the last record carries 0 and still
        // counts.
        if (offset == 0)
            break;
        // Each accepted step moves forward, which guarantees that the loop ends even on damaged
        // links.
        if (offset < 0 || next <= at || next > end)
            return "the parameter record " + name + " points outside the parameter section" + where();
        at = next;
    }
    // A parameter whose group id was never named is dropped. With two of the same group and name,
    // emplace keeps the first.
    for (Pending& p : pending) {
        const auto group = groups.find(p.group);
        if (group != groups.end())
            m_parameters.emplace(group->second + ':' + p.name, std::move(p.parameter));
    }
    return std::nullopt;
}

// The checks build on each other: the file size before the header bytes, the processor type before
// numbers of several bytes, the parameters before the frame sizes. After an error `data` may be
// partly filled and must be discarded.
std::optional<std::string> C3dParser::ReadLayout(LabData& data, FrameLayout& layout)
{
    if (m_size < kBlock)
        return "not a C3D file: " + std::to_string(m_size) + " bytes, shorter than the 512-byte header";
    if (Byte(1) != kPointKey)
        return "not a C3D file: the second byte is " + std::to_string(Byte(1)) + ", not 80 (0x50)";
    const std::size_t parameterBlock = Byte(0);
    // Block 1 is the header itself, so 0 and 1 are refused. The 4 bytes are the head of the
    // section, read next without further checks.
    if (parameterBlock < 2 || (parameterBlock - 1) * kBlock + 4 > m_size)
        return "the header points to parameter block " + std::to_string(parameterBlock) + ", which the file does not hold";
    const std::size_t start = (parameterBlock - 1) * kBlock;
    const std::uint8_t processor = Byte(start + 3);
    if (processor == kDec || processor == kMips)
        return std::string("the file was written for the ") + (processor == kDec ? "DEC" : "MIPS")
               + " processor type; only the Intel type (84) is read";
    if (processor != kIntel)
        return "the processor type " + std::to_string(processor) + " is unknown; only the Intel type (84) is read";
    if (auto error = ReadParameters(start))
        return error;

    const Parameter* used = Find("POINT", "USED");
    const Parameter* scaleP = Find("POINT", "SCALE");
    const Parameter* rateP = Find("POINT", "RATE");
    const Parameter* framesP = Find("POINT", "FRAMES");
    const Parameter* dataStartP = Find("POINT", "DATA_START");
    if (!used || !scaleP || !rateP || !framesP || !dataStartP)
        return "the POINT group lacks USED, SCALE, RATE, FRAMES or DATA_START";
    const auto points = used->Count16();
    const auto scale = scaleP->Number();
    const auto rate = rateP->Number();
    auto frames = framesP->Count16();
    const auto dataStart = dataStartP->Count16();
    // The scale's sign selects the number format, so zero would select neither usefully: it would
    // put every integer point at the origin.
    if (!points || !scale || !rate || !frames || !dataStart || *scale == 0 || *rate <= 0 || *frames < 0)
        return "POINT:USED, SCALE, RATE, FRAMES or DATA_START has no usable value";
    // FRAMES cannot count past 65535, so only at that value is the 32-bit TRIAL range consulted.
    // For exactly 65535 frames, a range of 1 to 65535 gives the same number again.
    if (const Parameter* s = Find("TRIAL", "ACTUAL_START_FIELD"), *e = Find("TRIAL", "ACTUAL_END_FIELD");
        *frames == kMaxHeaderFrame && s && e && s->Count() == 2 && e->Count() == 2) {
        const double first = *s->Count16(0) + *s->Count16(1) * 65536;
        const double last = *e->Count16(0) + *e->Count16(1) * 65536;
        if (last < first)
            return "TRIAL:ACTUAL_END_FIELD lies before ACTUAL_START_FIELD";
        frames = last - first + 1;
    }

    double metresPerUnit = 0.001;
    if (const Parameter* units = Find("POINT", "UNITS"); units && units->type == kChar) {
        const std::string_view unit = Trimmed(units->bytes);
        // Zero stands for an unknown unit. Without a UNITS text the factor stays at millimetres.
        metresPerUnit = unit == "mm" ? 0.001 : unit == "m" ? 1 : unit == "cm" ? 0.01 : 0;
        if (metresPerUnit == 0)
            return "POINT:UNITS \"" + std::string(unit) + "\" is not mm, cm or m";
    }

    data.frameRate = *rate;
    data.unit = LengthUnit::Metres;
    const auto pointCount = static_cast<std::size_t>(*points);
    if (pointCount > 0) {
        const Parameter* labels = Find("POINT", "LABELS");
        if (!labels || labels->type != kChar || labels->dims.size() != 2 || labels->dims[0] == 0)
            return "POINT:LABELS is missing or not a list of names";
        // More labels than points are accepted and the surplus is ignored; with too few, the loop
        // below would read past the names.
        if (labels->dims[1] < pointCount)
            return "POINT:USED says " + std::to_string(pointCount) + " points, POINT:LABELS names "
                   + std::to_string(labels->dims[1]);
        for (std::size_t i = 0; i < pointCount; ++i)
            data.markers.emplace_back(Trimmed(labels->bytes.substr(i * labels->dims[0], labels->dims[0])));
    }

    const bool floats = *scale < 0;
    const std::size_t word = floats ? 4 : 2;
    const std::size_t analogWords = static_cast<std::uint16_t>(Int16(4));
    // `analogWords` comes from the header and is needed only to find where the next frame starts.
    // With 40 points and 16 analog words of floats a frame is (4 * 40 + 16) * 4 = 704 bytes.
    const std::size_t frameBytes = (4 * pointCount + analogWords) * word;
    const std::size_t dataAt = (static_cast<std::size_t>(*dataStart) - 1) * kBlock;
    const auto frameCount = static_cast<std::size_t>(*frames);
    // Divides instead of multiplying, so a huge claimed frame count cannot overflow and slip
    // through. A data start of 0 wraps `dataAt`, but the first condition refuses it before that
    // value is used.
    if (*dataStart < 1 || dataAt > m_size || (frameBytes > 0 && frameCount > (m_size - dataAt) / frameBytes))
        return "the file claims " + std::to_string(frameCount) + " frames of " + std::to_string(frameBytes)
               + " bytes from block " + std::to_string(static_cast<std::size_t>(*dataStart)) + ", it holds "
               + std::to_string(m_size) + " bytes: it was cut short";
    data.frameCount = frameCount;
    // Reserved only after the count was checked against the file's size, so a damaged count cannot
    // ask for far more memory than the file justifies.
    data.samples.reserve(frameCount * pointCount);
    // Float points are already in the file's unit, so the size of their scale is ignored. An
    // integer 12345 with scale 0.1 in millimetres becomes 12345 * 0.0001 = 1.2345 m.
    layout = {dataAt, frameBytes, pointCount, floats, metresPerUnit * (floats ? 1 : *scale)};
    return std::nullopt;
}

std::optional<std::string> C3dParser::Decode(const FrameLayout& layout, const char* frames, std::size_t first,
                                             std::size_t count, LabData& data)
{
    // Appended in file order: the table is written once, not cleared first.
    auto decode = [&](auto word) -> std::optional<std::string> {
        using Word = decltype(word);
        for (std::size_t f = 0; f < count; ++f) {
            // Steps by the full frame size, which passes over the analog words behind the points.
            const char* p = frames + f * layout.frameBytes;
            for (std::size_t m = 0; m < layout.points; ++m, p += 4 * sizeof(Word)) {
                Word raw[4];
                std::memcpy(raw, p, sizeof raw);
                if constexpr (std::is_floating_point_v<Word>)
                    if (!std::isfinite(raw[0]) || !std::isfinite(raw[1]) || !std::isfinite(raw[2]) || !std::isfinite(raw[3]))
                        return "frame " + std::to_string(first + f + 1) + ", point " + data.markers[m] + ": not a finite number";
                // A negative fourth value marks a gap. An empty sample is still appended, so that
                // sample f * points + m keeps belonging to frame f and marker m.
                if (raw[3] >= 0)
                    data.samples.emplace_back(common::Point3<double>{raw[0] * layout.toMetres, raw[1] * layout.toMetres, raw[2] * layout.toMetres});
                else
                    data.samples.emplace_back();
            }
        }
        return std::nullopt;
    };
    return layout.floats ? decode(float{}) : decode(std::int16_t{});
}

/// Reads a long file a piece at a time, decoding each piece while it is still in the cache, so
/// the whole file is never held; nothing when it cannot be read so (not a regular file, short,
/// failing or changing while read), for the plain reading of the whole file to report.
std::optional<common::Outcome<LabData>> StreamC3dFile(const std::filesystem::path& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    struct stat status {};
    if (!file || fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)
        || static_cast<std::size_t>(status.st_size) <= kHeadBytes)
        return std::nullopt;
    // The file is now known to be longer than the head, so the head can be read in full and holds
    // the whole parameter section.
    const auto size = static_cast<std::size_t>(status.st_size);
    std::string head(kHeadBytes, '\0');
    if (std::fread(head.data(), 1, head.size(), file.get()) != head.size())
        return std::nullopt;
    // Kept in a variable because the parser stores only a view of it.
    const std::string source = path.string();
    C3dParser parser(head, size, source);
    LabData data;
    FrameLayout layout;
    if (auto error = parser.ReadLayout(data, layout))
        return parser.Fail(*error);
    // The head usually reaches beyond the first frame, so the position has to be set back to where
    // the frames begin.
    if (std::fseek(file.get(), static_cast<long>(layout.dataAt), SEEK_SET) != 0)
        return std::nullopt;
    // Whole frames only, so no point is split between two reads: 704-byte frames give 262144 / 704
    // = 372. The inner max avoids division by zero for empty frames, and the outer one keeps
    // frames larger than a piece moving one by one.
    const std::size_t framesPerPiece = std::max<std::size_t>(1, kPieceBytes / std::max<std::size_t>(1, layout.frameBytes));
    std::string piece(std::min(framesPerPiece, data.frameCount) * layout.frameBytes, '\0');
    for (std::size_t f = 0; f < data.frameCount;) {
        const std::size_t n = std::min(framesPerPiece, data.frameCount - f);
        if (layout.frameBytes > 0 && std::fread(piece.data(), layout.frameBytes, n, file.get()) != n)
            return std::nullopt;
        if (auto error = C3dParser::Decode(layout, piece.data(), f, n, data))
            return parser.Fail(*error);
        f += n;
    }
    return common::Outcome<LabData>{std::move(data), {}};
}

} // namespace

// The complete file serves as the head here, so ReadLayout's check of the frames against the size
// also covers the single Decode call.
common::Outcome<LabData> ParseC3d(std::string_view bytes, std::string_view source)
{
    C3dParser parser(bytes, bytes.size(), source);
    LabData data;
    FrameLayout layout;
    if (auto error = parser.ReadLayout(data, layout))
        return parser.Fail(*error);
    if (auto error = C3dParser::Decode(layout, bytes.data() + layout.dataAt, 0, data.frameCount, data))
        return parser.Fail(*error);
    return {std::move(data), {}};
}

common::Outcome<LabData> ReadC3dFile(const std::filesystem::path& path)
{
    // Damage found while streaming is returned at once; only an empty optional leads to the
    // second, whole-file attempt.
    if (auto streamed = StreamC3dFile(path))
        return std::move(*streamed);
    return common::ParseFile(path, ParseC3d);
}

} // namespace labfiles
