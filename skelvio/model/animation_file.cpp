// The ".ska" file of CAnimation: header (fps, keyframe count, loops), then per keyframe its
// entry count and its entries (bone id, axis index, step). Written with CR LF line ends.
#include "skelvio/model/animation.h"

#include "jointtrack/file_bytes.h"
#include "skelvio/model/text_scanner.h"

#include <charconv>
#include <limits>

namespace skelvio {

namespace {

constexpr const char* kLineEnd = "\r\n";

/// The stream's default real format: general notation, six significant digits.
std::string FormatStep(float step)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, step, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

class SkaReader {
public:
    SkaReader(const std::filesystem::path& path, TextScanner& in) : m_path(path), m_in(in) {}

    bool Unsigned(std::uint32_t& value, const char* what)
    {
        const auto read = m_in.ReadUnsigned();
        if (!read)
            return Fail(what);
        value = *read;
        return true;
    }

    /// A non-negative number that fits the signed fields of an entry.
    bool Index(std::int32_t& value, const char* what)
    {
        std::uint32_t read = 0;
        if (!Unsigned(read, what))
            return false;
        if (read > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
            return Fail(what);
        value = static_cast<std::int32_t>(read);
        return true;
    }

    bool Int(std::int32_t& value, const char* what)
    {
        const auto read = m_in.ReadInt();
        if (!read)
            return Fail(what);
        value = *read;
        return true;
    }

    bool Real(float& value, const char* what)
    {
        const auto read = m_in.ReadFloat();
        if (!read)
            return Fail(what);
        value = *read;
        return true;
    }

    bool Fail(const std::string& what)
    {
        const int line = m_in.Line();
        const std::string place = m_in.AtEnd() ? ": the file ends early" : ", line " + std::to_string(line);
        m_status = Status::Fail(StatusCode::Malformed, m_path.string() + place + ": " + what);
        return false;
    }

    const Status& status() const { return m_status; }

private:
    const std::filesystem::path& m_path;
    TextScanner& m_in;
    Status m_status;
};

} // namespace

Status CAnimation::Save(const std::filesystem::path& path)
{
    name = path.string();
    std::string text = std::to_string(fps) + kLineEnd + std::to_string(keyframes.size()) + kLineEnd +
                       std::to_string(loops) + kLineEnd + kLineEnd;
    for (const Keyframe& keyframe : keyframes) {
        text += std::to_string(keyframe.size()) + kLineEnd;
        for (std::size_t i = 0; i < keyframe.size(); ++i) {
            const KeyEntry& e = keyframe[i];
            text += std::to_string(static_cast<std::uint32_t>(e.id)) + " " +
                    std::to_string(static_cast<std::uint32_t>(e.axis)) + " " + FormatStep(e.step);
            text += i + 1 == keyframe.size() ? std::string(kLineEnd) + kLineEnd : std::string(" ");
        }
    }
    if (const jointtrack::Status written = jointtrack::WriteFileAtomically(path, text); !written.ok())
        return Status::Fail(StatusCode::CannotWrite, written.message);
    return Status::Ok();
}

Status CAnimation::Load(const std::filesystem::path& path)
{
    name = path.string();
    auto in = TextScanner::FromFile(path);
    if (!in)
        return Status::Fail(StatusCode::CannotOpen, "can't open animation file \"" + path.string() + "\"");
    SkaReader read(path, *in);
    std::uint32_t readFps = 0;
    std::uint32_t count = 0;
    std::int32_t readLoops = 0;
    if (!read.Unsigned(readFps, "the frame rate was expected"))
        return read.status();
    if (readFps == 0) {
        read.Fail("the frame rate must be at least 1");
        return read.status();
    }
    if (!read.Unsigned(count, "the number of keyframes was expected") ||
        !read.Int(readLoops, "the number of loops was expected"))
        return read.status();

    std::vector<Keyframe> readKeyframes;
    for (std::uint32_t f = 0; f < count; ++f) {
        std::uint32_t entries = 0;
        if (!read.Unsigned(entries, "the number of entries of a keyframe was expected"))
            return read.status();
        Keyframe keyframe;
        for (std::uint32_t i = 0; i < entries; ++i) {
            KeyEntry e;
            if (!read.Index(e.id, "a bone id was expected") || !read.Index(e.axis, "an axis index was expected") ||
                !read.Real(e.step, "a step in degrees was expected"))
                return read.status();
            keyframe.push_back(e);
        }
        readKeyframes.push_back(std::move(keyframe));
    }
    fps = readFps;
    frameCount = count;
    loops = readLoops;
    keyframes = std::move(readKeyframes);
    loopStart = 1;
    return Status::Ok();
}

} // namespace skelvio
