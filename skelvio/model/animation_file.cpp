// The ".ska" file of CAnimation: header (fps, keyframe count, loops), then per keyframe its
// entry count and its entries (bone id, axis index, step). Written with CR LF line ends.
#include "skelvio/model/animation.h"
#include "skelvio/model/missing_file_note.h"

#include "common/file_io.h"
#include "common/token_scanner.h"

#include <charconv>
#include <limits>
#include <optional>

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

/// Formatted extraction of the animation file: a value that cannot be read counts as 0 (or the
/// caller's fallback) and the reading goes on after it; the first such place is kept.
class SkaReader {
public:
    SkaReader(const std::filesystem::path& path, common::TokenScanner& in) : m_path(path), m_in(in) {}

    std::optional<std::uint32_t> Unsigned(const char* what) { return Read(m_in.ReadNumber<std::uint32_t>(), what); }
    std::optional<std::int32_t> Int(const char* what) { return Read(m_in.ReadNumber<std::int32_t>(), what); }
    std::optional<float> Real(const char* what) { return Read(m_in.ReadNumber<float>(), what); }

    /// A non-negative number that fits the signed fields of an entry.
    std::optional<std::int32_t> Index(const char* what)
    {
        const auto read = Unsigned(what);
        if (!read)
            return std::nullopt;
        if (*read > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
            Damaged(what);
            return std::nullopt;
        }
        return static_cast<std::int32_t>(*read);
    }

    bool AtEnd() { return m_in.AtEnd(); }

    void Damaged(const std::string& what)
    {
        if (m_damaged)
            return;
        const int line = m_in.Line();
        const std::string place = m_in.AtEnd() ? ": the file ends early" : ", line " + std::to_string(line);
        m_message = m_path.string() + place + ": " + what;
        m_damaged = true;
    }

    bool damaged() const { return m_damaged; }
    const std::string& message() const { return m_message; }

private:
    template <class T>
    std::optional<T> Read(std::optional<T> value, const char* what)
    {
        if (!value) {
            Damaged(what);
            m_in.Next();
        }
        return value;
    }

    const std::filesystem::path& m_path;
    common::TokenScanner& m_in;
    bool m_damaged = false;
    std::string m_message;
};

} // namespace

common::Status CAnimation::Save(const std::filesystem::path& path)
{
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
    // A failed save leaves the animation named after the file it came from.
    if (const common::Status written = common::WriteFileAtomically(path, text); !written.ok())
        return {common::StatusCode::CannotWrite, written.message};
    name = path.string();
    return {};
}

common::Status CAnimation::Load(const std::filesystem::path& path)
{
    name = path.string();
    std::string text;
    if (!common::ReadFileBytes(path, text).ok())
        return {common::StatusCode::CannotOpen,
                "can't open animation file \"" + path.string() + "\"" + MissingFileNote(path)};
    common::TokenScanner in(text);
    SkaReader read(path, in);
    // A file that does not start with a frame rate is no animation file.
    const auto readFps = read.Unsigned("the frame rate was expected");
    if (!readFps || *readFps == 0) {
        if (readFps)
            read.Damaged("the frame rate must be at least 1");
        return {common::StatusCode::Malformed, read.message()};
    }
    const std::uint32_t count = read.Unsigned("the number of keyframes was expected").value_or(0);
    const std::int32_t readLoops = read.Int("the number of loops was expected").value_or(1);

    // Keyframes as far as the file goes; memory grows with what is there, not with the count.
    std::vector<Keyframe> readKeyframes;
    for (std::uint32_t f = 0; f < count && !read.AtEnd(); ++f) {
        const std::uint32_t entries = read.Unsigned("the number of entries of a keyframe was expected").value_or(0);
        Keyframe keyframe;
        for (std::uint32_t i = 0; i < entries && !read.AtEnd(); ++i) {
            KeyEntry e;
            e.id = read.Index("a bone id was expected").value_or(0);
            e.axis = read.Index("an axis index was expected").value_or(0);
            e.step = read.Real("a step in degrees was expected").value_or(0.0F);
            keyframe.push_back(e);
        }
        if (keyframe.size() < entries)
            read.Damaged("an entry of a keyframe was expected");
        readKeyframes.push_back(std::move(keyframe));
    }
    if (readKeyframes.size() < count)
        read.Damaged("the number of entries of a keyframe was expected");
    fps = *readFps;
    // The header's count for a whole file; a damaged one counts the keyframes it holds, so
    // playback and the title never point past them.
    frameCount = static_cast<std::uint32_t>(readKeyframes.size());
    loops = readLoops;
    keyframes = std::move(readKeyframes);
    loopStart = 1;
    if (read.damaged())
        return {common::StatusCode::Incomplete, read.message()};
    return {};
}

} // namespace skelvio
