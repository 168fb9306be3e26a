/*
 * Turns marker samples and foot events held in memory into the bytes of a little-endian,
 * floating-point C3D file and writes them to disk. WriteC3dFile first asks C3dCannotHold whether
 * the data fit the format, because FormatC3d narrows counts, lengths and values without checking
 * them. FormatC3d then joins a 512-byte header, the parameter section and the samples in
 * millimetres. Parameters fills that section through a ParameterWriter, whose records are chained
 * by offsets and therefore depend on the order of the calls.
 */
#include "labfiles/c3d_file.h"

#include "labfiles/c3d_events.h"
#include "labfiles/c3d_parameters.h"

#include "common/file_io.h"

#include "suite_info.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>

namespace labfiles {
namespace {

constexpr std::size_t kBlock = 512;
constexpr std::uint8_t kPointKey = 0x50;
// The most an unsigned 16-bit frame field can say. Longer recordings store this value, and TRIAL's
// fields carry the true count.
constexpr std::size_t kMaxHeaderFrame = 65535;

// Overwrites bytes already in `out`, so the string must reach past `at`. The words keep the
// machine's byte order, which c3d_words.h asserts is little-endian and which the Intel processor
// type declares.
void PutInt16(std::string& out, std::size_t at, std::int16_t v) { std::memcpy(out.data() + at, &v, 2); }
void PutFloat(std::string& out, std::size_t at, float v) { std::memcpy(out.data() + at, &v, 4); }
void AppendInt16(std::string& out, std::int16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); }
void AppendFloat(std::string& out, float v) { out.append(reinterpret_cast<const char*>(&v), 4); }

/// Builds the parameter records; each record's offset to the next is patched in when the next
/// one starts, and the last keeps 0.
class ParameterWriter {
public:
    void Group(std::int8_t id, std::string_view name)
    {
        // A negative id marks a group record and the same id, positive, its parameters: POINT is
        // stored as -1 and POINT:USED carries 1.
        Start(name, static_cast<std::int8_t>(-id));
        m_out += '\0';  // no description
    }
    /// One int16, or with `array` a list of them (dimension: its length).
    void Int16(std::int8_t group, std::string_view name, std::span<const std::int16_t> values, bool array = false)
    {
        Start(name, group);
        m_out += static_cast<char>(kC3dInt16);
        // Without `array` no dimension is written, which means a single value, so `values` must
        // then hold exactly one.
        Dimensions(array ? std::vector<std::size_t>{values.size()} : std::vector<std::size_t>{});
        for (const std::int16_t v : values)
            AppendInt16(m_out, v);
        // The length of an empty description, which closes every parameter record.
        m_out += '\0';
    }
    // Lets callers pass a braced list, which does not convert to a span. The list outlives the
    // call, so the span over it stays valid.
    void Int16(std::int8_t group, std::string_view name, std::initializer_list<std::int16_t> values, bool array = false)
    {
        Int16(group, name, std::span<const std::int16_t>(values.begin(), values.size()), array);
    }
    /// One float, or floats laid out in `dims`.
    void Floats(std::int8_t group, std::string_view name, std::span<const float> values, const std::vector<std::size_t>& dims = {})
    {
        Start(name, group);
        m_out += static_cast<char>(kC3dFloat);
        Dimensions(dims);
        for (const float v : values)
            AppendFloat(m_out, v);
        m_out += '\0';
    }
    void Float(std::int8_t group, std::string_view name, float value) { Floats(group, name, {&value, 1}); }
    void Bytes(std::int8_t group, std::string_view name, const std::vector<std::uint8_t>& values)
    {
        Start(name, group);
        m_out += static_cast<char>(kC3dByte);
        Dimensions({values.size()});
        m_out.append(values.begin(), values.end());
        m_out += '\0';
    }
    /// Strings padded with spaces to one length: dimensions (length, count).
    void Strings(std::int8_t group, std::string_view name, const std::vector<std::string>& values, std::size_t length)
    {
        Start(name, group);
        m_out += static_cast<char>(kC3dChar);
        Dimensions({length, values.size()});
        // No string may be longer than `length`: the subtraction is unsigned and would wrap to a
        // huge padding.
        for (const std::string& v : values)
            m_out += v + std::string(length - v.size(), ' ');
        m_out += '\0';
    }
    void String(std::int8_t group, std::string_view name, std::string_view value)
    {
        Start(name, group);
        m_out += static_cast<char>(kC3dChar);
        Dimensions({value.size()});
        m_out += value;
        m_out += '\0';
    }
    // Call this last: it moves the bytes out and leaves the writer without its section header.
    std::string Finish()
    {
        return std::move(m_out);
    }

private:
    void Start(std::string_view name, std::int8_t id)
    {
        // The offset counts from its own first byte to the next record. The POINT group starts at
        // byte 4, has its offset word at 11 and ends at 14 after the empty description, so the
        // word becomes 3.
        if (m_lastOffset)
            PutInt16(m_out, *m_lastOffset, static_cast<std::int16_t>(m_out.size() - *m_lastOffset));
        m_out += static_cast<char>(name.size());
        m_out += static_cast<char>(id);
        m_out += name;
        m_lastOffset = m_out.size();
        AppendInt16(m_out, 0);
    }
    // Writes the number of dimensions, then one byte for each, so none may exceed 255.
    // C3dCannotHold keeps marker counts, name lengths and event counts within that.
    void Dimensions(const std::vector<std::size_t>& dims)
    {
        m_out += static_cast<char>(dims.size());
        for (const std::size_t d : dims)
            m_out += static_cast<char>(static_cast<std::uint8_t>(d));
    }

    // The section's 4-byte header. The third byte, its count of blocks, stays 0 until FormatC3d
    // knows the size.
    std::string m_out = std::string{'\x01', static_cast<char>(kPointKey), '\0', static_cast<char>(C3dProcessor::Intel)};
    std::optional<std::size_t> m_lastOffset;
};

enum : std::int8_t { kPointGroup = 1, kAnalogGroup = 2, kTrialGroup = 3, kManufacturerGroup = 4, kSubjectsGroup = 5, kEventGroup = 6 };

/// The one subject of our files, its markers named without a prefix.
constexpr std::string_view kSubject = "Subject";

/// The suite's version as the int16 list MANUFACTURER:VERSION holds ("1.2.3": 1, 2, 3).
std::vector<std::int16_t> SuiteVersion()
{
    // Starting with one 0 gives even an empty version one entry. Characters other than digits and
    // dots are skipped, and "2.10" becomes 2, 10.
    std::vector<std::int16_t> parts{0};
    for (const char c : std::string_view(gait::kSuiteVersion))
        if (c == '.')
            parts.push_back(0);
        else if (c >= '0' && c <= '9')
            parts.back() = static_cast<std::int16_t>(parts.back() * 10 + (c - '0'));
    return parts;
}

/// The EVENT group as labs' tools read it: per event its context, label, description, subject,
/// time (minutes, seconds from the first frame at 0 s), icon and flag.
void EventGroup(ParameterWriter& p, const std::vector<FootEvent>& events)
{
    std::vector<std::string> contexts, labels, descriptions, subjects(events.size(), std::string(kSubject));
    std::vector<float> times;
    std::vector<std::int16_t> icons;
    for (const FootEvent& e : events) {
        contexts.emplace_back(C3dEventContext(e.side));
        labels.emplace_back(C3dEventLabel(e.contact));
        const bool strike = e.contact == FootContact::Strike;
        descriptions.emplace_back(strike ? "The instant the heel strikes the ground" : "The instant the toe leaves the ground");
        // Minutes stay 0 and the seconds carry the whole time, so an event at 75.5 s is stored as
        // 0, 75.5.
        times.push_back(0);
        times.push_back(static_cast<float>(e.time));
        icons.push_back(strike ? 1 : 2);
    }
    const auto n = static_cast<std::int16_t>(events.size());
    p.Group(kEventGroup, "EVENT");
    p.Int16(kEventGroup, "USED", {n});
    p.Strings(kEventGroup, "CONTEXTS", contexts, 16);
    p.Strings(kEventGroup, "LABELS", labels, 32);
    // The widths must hold the longest text of their list: the heel strike's description takes 39
    // of these 40.
    p.Strings(kEventGroup, "DESCRIPTIONS", descriptions, 40);
    p.Strings(kEventGroup, "SUBJECTS", subjects, 32);
    p.Floats(kEventGroup, "TIMES", times, {2, events.size()});
    p.Int16(kEventGroup, "ICON_IDS", icons, true);
    p.Bytes(kEventGroup, "GENERIC_FLAGS", std::vector<std::uint8_t>(events.size(), 0));
}
std::string Parameters(const LabData& data, std::size_t dataStartBlock)
{
    // At least 1 even if all names are empty, since the reader refuses labels whose first
    // dimension is 0.
    std::size_t labelLength = 1;
    for (const std::string& name : data.markers)
        labelLength = std::max(labelLength, name.size());
    // Stored as the unsigned value's bits: 40000 frames become the int16 -25536, which Count16
    // reads back as 40000.
    const auto frames16 = static_cast<std::int16_t>(static_cast<std::uint16_t>(std::min(data.frameCount, kMaxHeaderFrame)));
    const auto end = static_cast<std::uint32_t>(data.frameCount);

    ParameterWriter p;
    p.Group(kPointGroup, "POINT");
    p.Int16(kPointGroup, "USED", {static_cast<std::int16_t>(data.markers.size())});
    p.Int16(kPointGroup, "FRAMES", {frames16});
    // The negative sign tells readers that the samples are floats, which they then take without
    // scaling.
    p.Float(kPointGroup, "SCALE", -1.0f);
    p.Float(kPointGroup, "RATE", static_cast<float>(data.frameRate));
    p.Int16(kPointGroup, "DATA_START", {static_cast<std::int16_t>(dataStartBlock)});
    p.Strings(kPointGroup, "LABELS", data.markers, labelLength);
    p.Strings(kPointGroup, "DESCRIPTIONS", std::vector<std::string>(data.markers.size()), 1);
    p.String(kPointGroup, "UNITS", "mm");
    // X along the picture's x, Y up, as viewers are to lay the data out.
    p.String(kPointGroup, "X_SCREEN", "+X");
    p.String(kPointGroup, "Y_SCREEN", "+Y");
    // No analog channels, at one sample a frame: the header's samples per frame (1) is
    // ANALOG:RATE / POINT:RATE, as readers check.
    p.Group(kAnalogGroup, "ANALOG");
    p.Int16(kAnalogGroup, "USED", {0});
    p.Float(kAnalogGroup, "RATE", static_cast<float>(data.frameRate));
    p.Group(kTrialGroup, "TRIAL");
    // Frame numbers as low and high 16-bit words. With 70000 frames the end is 4464, 1, as 4464 +
    // 65536 = 70000. Starting at frame 1 also makes the reader's event offset 0.
    p.Int16(kTrialGroup, "ACTUAL_START_FIELD", {1, 0}, true);
    p.Int16(kTrialGroup, "ACTUAL_END_FIELD",
            {static_cast<std::int16_t>(end & 0xFFFF), static_cast<std::int16_t>(end >> 16)}, true);
    p.Group(kManufacturerGroup, "MANUFACTURER");
    p.String(kManufacturerGroup, "COMPANY", "Gait suite");
    p.String(kManufacturerGroup, "SOFTWARE", gait::kSuiteName);
    p.Int16(kManufacturerGroup, "VERSION", SuiteVersion(), true);
    p.Group(kSubjectsGroup, "SUBJECTS");
    p.Int16(kSubjectsGroup, "USED", {1});
    p.Strings(kSubjectsGroup, "NAMES", {std::string(kSubject)}, kSubject.size());
    p.Int16(kSubjectsGroup, "USES_PREFIXES", {0});
    p.Int16(kSubjectsGroup, "IS_STATIC", {0});
    // Without events the group is left out rather than written with empty lists.
    if (!data.events.empty())
        EventGroup(p, data.events);
    return p.Finish();
}

} // namespace

// The data must have passed C3dCannotHold, and `samples` must hold one entry per marker for each
// frame, frame by frame in the order of `markers`.
std::string FormatC3d(const LabData& data)
{
    // The parameter section's size does not depend on the data start block (one int16), so it
    // is laid out once to count its blocks.
    const std::size_t parameterBlocks = (Parameters(data, 0).size() + kBlock - 1) / kBlock;
    // Blocks count from 1 and the header is the first. Parameters of 1500 bytes fill 3 blocks, 2
    // to 4, so the data start at block 5, byte 2048.
    const std::size_t dataStart = 2 + parameterBlocks;
    std::string parameters = Parameters(data, dataStart);
    parameters[2] = static_cast<char>(parameterBlocks);
    // Padding to whole blocks makes the samples begin exactly where the data start block says.
    parameters.resize(parameterBlocks * kBlock, '\0');

    std::string out(kBlock, '\0');
    out[0] = 2;
    out[1] = static_cast<char>(kPointKey);
    PutInt16(out, 2, static_cast<std::int16_t>(data.markers.size()));
    PutInt16(out, 4, 0);  // analog measurements per frame
    // The first frame is 1, so the last frame in the next word equals the frame count, up to
    // 65535.
    PutInt16(out, 6, 1);
    PutInt16(out, 8, static_cast<std::int16_t>(static_cast<std::uint16_t>(std::min(data.frameCount, kMaxHeaderFrame))));
    PutInt16(out, 10, 0);  // largest interpolation gap
    PutFloat(out, 12, -1.0f);
    PutInt16(out, 16, static_cast<std::int16_t>(dataStart));
    PutInt16(out, 18, 1);  // analog samples per frame
    PutFloat(out, 20, static_cast<float>(data.frameRate));
    out += parameters;

    const std::size_t dataAt = out.size();
    out.resize(dataAt + data.samples.size() * 16);
    char* p = out.data() + dataAt;
    for (const auto& sample : data.samples) {
        // Metres become millimetres, 1.25 to 1250. A gap is zeros with the residual -1, which the
        // reader recognises by its sign.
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
    if (data.events.size() > 255)
        return "a C3D file holds at most 255 events";
    // Negating the comparison also catches NaN, which compares false with everything. The bound
    // lies just under the largest float, about 3.4e38, so the cast stays finite.
    if (std::any_of(data.events.begin(), data.events.end(), [](const FootEvent& e) { return !(std::fabs(e.time) < 3.0e38); }))
        return "an event's time is not a number a C3D file can hold";
    // A thousandth of the 3.0e38 bound, because coordinates are multiplied by 1000 before they
    // become floats. Gaps have no coordinates to check.
    constexpr double kLargestMetres = 3.0e35;
    for (const auto& s : data.samples)
        if (s && !(std::fabs(s->x) < kLargestMetres && std::fabs(s->y) < kLargestMetres && std::fabs(s->z) < kLargestMetres))
            return "a coordinate is too large for the C3D file's floating-point millimetres";
    if (!(data.frameRate > 0 && data.frameRate < 3.0e38))
        return "the frame rate is not a positive number a C3D file can hold";
    return std::nullopt;
}

// Data that do not fit are reported with the path and the first problem found, before anything is
// formatted or written.
common::Status WriteC3dFile(const std::filesystem::path& path, const LabData& data)
{
    if (const auto problem = C3dCannotHold(data))
        return {common::StatusCode::CannotWrite, path.string() + ": " + *problem};
    return common::WriteFileAtomically(path, FormatC3d(data));
}

} // namespace labfiles
