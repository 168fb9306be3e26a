#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace markora {

/// Splits text into runs of non-whitespace, counting lines (LF or CR LF) for messages.
class TokenReader {
public:
    struct Token {
        std::string_view text;
        int line;
    };

    explicit TokenReader(std::string_view text) : m_text(text) {}

    /// The next token; nothing at the end of the text.
    std::optional<Token> Next();
    /// The line the reader stands on: that of the last token, or past it at the end.
    int Line() const { return m_line; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
};

} // namespace markora
