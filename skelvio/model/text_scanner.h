#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace skelvio {

/// Formatted extraction over the text of a file: white space separates tokens, numbers are
/// read in plain notation whatever the locale, and a number that cannot be read consumes
/// nothing, so the text that failed is what the next read sees.
class TextScanner {
public:
    explicit TextScanner(std::string text);

    /// The whole file, or nothing when it cannot be opened or read.
    static std::optional<TextScanner> FromFile(const std::filesystem::path& path);
    /// For the message about a file FromFile gave nothing for: ": the file does not exist"
    /// when that is why, otherwise empty.
    static std::string MissingFileNote(const std::filesystem::path& path);

    /// The next white-space delimited token of any length; empty at the end of the text.
    std::string_view NextToken();
    /// True when only white space is left.
    bool AtEnd();

    std::optional<float> ReadFloat();
    std::optional<std::int32_t> ReadInt();
    /// Digits with an optional '+': a minus sign is not a number of this kind.
    std::optional<std::uint32_t> ReadUnsigned();
    /// Consumes `literal` when the text continues with it right here (no white space skipped).
    bool ReadLiteral(std::string_view literal);

    /// Skips up to and including the next line end, however long the line is.
    void SkipLine();
    /// The 1-based line of the reading position.
    int Line() const { return m_line; }

private:
    void SkipSpace();
    std::size_t SignedDigitsEnd(std::size_t from) const;

    std::string m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
};

} // namespace skelvio
