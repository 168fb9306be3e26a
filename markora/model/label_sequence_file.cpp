/*
 * Writes the marker lists of two streams as text and reads that text back into them. The writer
 * gives each stream that has lists a SEQ block: a short header, then one FR and LC record a frame.
 * The reader takes the tokens once, front to back, and replaces a frame's list only when its
 * record was read whole. The first fault is kept in one shared outcome and ends the run; frames
 * read before it keep their new markers.
 */
#include "markora/model/label_sequence_file.h"

#include "markora/model/messages.h"

#include "common/parse_number.h"
#include "common/token_scanner.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace markora {

namespace {

// Just enough for the longest 32-bit integer, "-2147483648".
constexpr std::size_t kMaxTokenLength = 11;

void AppendNumber(std::string& out, long long value)
{
    // A 64-bit value needs at most 20 characters, so the conversion cannot run out of room.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

bool IsKeyword(std::string_view text)
{
    return text == "SEQ" || text == "FR" || text == "LC";
}

/// Reads the tokens of one text, turning every fault into a format error at its line.
class SequenceReader {
public:
    SequenceReader(std::string_view text, const std::string& fileName)
        : m_tokens(text), m_fileName(fileName)
    {
    }

    common::Status Read(const StreamLists& streams);

private:
    enum class BlockEnd { EndOfText, NextBlock, Failed };

    BlockEnd ReadBlock(std::vector<CMarkerList>& lists);
    bool ReadFrameRecord(CMarkerList& list);

    /// The next token; sets a format error for one longer than a token may be.
    std::optional<std::string_view> NextToken();
    /// The next token as an integer; sets a format error when it is missing or not a number.
    std::optional<std::int32_t> NextInt(const char* what);
    void Fail(common::StatusCode code, const char* message, const std::string& place);

    common::TokenScanner m_tokens;
    // Held by reference, so the name must outlive the reader.
    const std::string& m_fileName;
    // Good until Fail sets it. As NextToken returns nothing both at the end of the text and on a
    // fault, callers look here to tell the two apart.
    common::Status m_outcome;
};

common::Status SequenceReader::Read(const StreamLists& streams)
{
    const std::string_view first = m_tokens.Next();
    // An empty text is no error and changes no list.
    if (first.empty())
        return m_outcome;
    if (first != "SEQ") {
        Fail(common::StatusCode::Unrecognized, kUnrecognizedFormat, "the file does not start with SEQ");
        return m_outcome;
    }
    for (;;) {
        const auto n = NextInt("a stream number after SEQ");
        if (!n)
            return m_outcome;
        if (*n != 1 && *n != 2) {
            Fail(common::StatusCode::FormatError, kFileFormatError,
                 "stream number " + std::to_string(*n) + " after SEQ");
            return m_outcome;
        }
        // A block of a stream without video ends the load, with no message.
        auto* lists = streams[*n - 1];
        // NextBlock means the following SEQ has already been taken, so the loop goes straight on
        // to its stream number. A repeated block for one stream works on the same lists again.
        if (!lists || ReadBlock(*lists) != BlockEnd::NextBlock)
            return m_outcome;
    }
}

SequenceReader::BlockEnd SequenceReader::ReadBlock(std::vector<CMarkerList>& lists)
{
    // The header's values (25, the record count, 1) are the writer's constants: skipped unread.
    for (int i = 0; i < 3; ++i)
        if (!NextToken())
            return m_outcome ? BlockEnd::EndOfText : BlockEnd::Failed;

    CMarkerList* current = nullptr;
    for (;;) {
        const auto token = NextToken();
        if (!token)
            return m_outcome ? BlockEnd::EndOfText : BlockEnd::Failed;
        if (*token == "SEQ")
            return BlockEnd::NextBlock;
        if (*token == "FR") {
            const auto f = NextInt("a frame number after FR");
            if (!f)
                return BlockEnd::Failed;
            if (*f < 0) {
                Fail(common::StatusCode::FormatError, kFileFormatError, "negative frame number " + std::to_string(*f));
                return BlockEnd::Failed;
            }
            if (static_cast<std::size_t>(*f) >= lists.size()) {
                Fail(common::StatusCode::Overflow, kLabelsOverflow,
                     "frame " + std::to_string(*f) + " beyond the stream's last frame " +
                         std::to_string(static_cast<long long>(lists.size()) - 1));
                return BlockEnd::Failed;
            }
            // The frame stays current after its record, so a second LC without a new FR replaces
            // the same list. Frames the text does not name keep their markers.
            current = &lists[static_cast<std::size_t>(*f)];
        } else if (*token == "LC") {
            if (!current) {
                Fail(common::StatusCode::FormatError, kFileFormatError, "LC before any FR");
                return BlockEnd::Failed;
            }
            if (!ReadFrameRecord(*current))
                return BlockEnd::Failed;
        }
        // Any other token is a comment of sorts and skipped.
    }
}

bool SequenceReader::ReadFrameRecord(CMarkerList& list)
{
    const auto count = NextInt("a marker count after LC");
    if (!count)
        return false;
    if (*count < 0) {
        Fail(common::StatusCode::FormatError, kFileFormatError, "negative marker count " + std::to_string(*count));
        return false;
    }
    // Built aside and swapped in whole: a short record changes nothing. It grows with the
    // markers actually read, never with the count the file claims.
    CMarkerList markers;
    for (std::int32_t i = 0; i < *count; ++i) {
        const auto label = NextInt("a marker label");
        // Each read depends on the one before, so after a failure no more tokens are taken and the
        // first message stands.
        const auto x = label ? NextInt("a marker x") : std::nullopt;
        const auto y = x ? NextInt("a marker y") : std::nullopt;
        if (!y)
            return false;
        const auto zero = NextToken();
        // The fourth token may be anything but a keyword. With "LC 2", the text "1 10 20 FR" stops
        // here, before the next record is swallowed as marker data.
        if (!zero || IsKeyword(*zero)) {
            // An over-long token has already set its own error, which must not be overwritten;
            // only a keyword or the end of the text is reported here.
            if (m_outcome)
                Fail(common::StatusCode::FormatError, kFileFormatError, "marker line shorter than its LC count");
            return false;
        }
        CMarker marker;
        marker.x = *x;
        marker.y = *y;
        marker.selected = false;
        marker.label = *label;
        marker.peak = 0;
        markers.push_back(marker);
    }
    list = std::move(markers);
    return true;
}

std::optional<std::string_view> SequenceReader::NextToken()
{
    const std::string_view token = m_tokens.Next();
    if (token.empty())
        return std::nullopt;
    if (token.size() > kMaxTokenLength) {
        Fail(common::StatusCode::FormatError, kFileFormatError,
             "token longer than " + std::to_string(kMaxTokenLength) + " characters");
        return std::nullopt;
    }
    return token;
}

std::optional<std::int32_t> SequenceReader::NextInt(const char* what)
{
    const auto token = NextToken();
    // NextToken has already reported this fault, and a second message would hide it.
    if (!m_outcome)
        return std::nullopt;
    const auto value = token ? common::ParseNumber<std::int32_t>(*token) : std::nullopt;
    if (!value) {
        // The file's own bytes stay out of the message: they may be anything.
        const char* found = token ? "something that is not a whole number" : "the end of the file";
        Fail(common::StatusCode::FormatError, kFileFormatError, std::string("expected ") + what + ", found " + found);
    }
    return value;
}

void SequenceReader::Fail(common::StatusCode code, const char* message, const std::string& place)
{
    m_outcome.code = code;
    m_outcome.message = message;
    m_outcome.detail = m_fileName + ":" + std::to_string(m_tokens.Line()) + ": " + place;
}

} // namespace

std::string WriteBlock(const std::vector<CMarkerList>& lists)
{
    // The reader skips exactly three tokens after the stream number, so this header must stay at
    // three. Line breaks only separate tokens.
    std::string out = "25\r\n";
    AppendNumber(out, static_cast<long long>(lists.size()));
    out += "\r\n1\r\n\r\n";
    for (std::size_t f = 0; f < lists.size(); ++f) {
        out += "FR ";
        AppendNumber(out, static_cast<long long>(f));
        out += " LC ";
        // A frame without markers is still written, as LC 0, and reading that empties its list.
        AppendNumber(out, static_cast<long long>(lists[f].size()));
        out += "\r\n";
        // The order is the one ReadFrameRecord expects: label 2 at (10, 20) becomes "2 10 20 0 ".
        // The selection and peak are not stored and come back as false and 0.
        for (const CMarker& marker : lists[f]) {
            AppendNumber(out, marker.label);
            out += ' ';
            AppendNumber(out, marker.x);
            out += ' ';
            AppendNumber(out, marker.y);
            out += " 0 ";
        }
        out += "\r\n\r\n";
    }
    return out;
}

std::string WriteSequence(const ConstStreamLists& streams)
{
    std::string out;
    for (int n = 1; n <= 2; ++n) {
        // A stream without lists is left out, but the other keeps its number: the second alone
        // starts with "SEQ 2".
        if (const auto* lists = streams[static_cast<std::size_t>(n - 1)]) {
            out += "SEQ ";
            AppendNumber(out, n);
            out += "\r\n";
            out += WriteBlock(*lists);
        }
    }
    return out;
}

common::Status ReadSequence(std::string_view text, const std::string& fileName, const StreamLists& streams)
{
    return SequenceReader(text, fileName).Read(streams);
}

} // namespace markora
