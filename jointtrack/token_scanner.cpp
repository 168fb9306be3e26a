/*
 * Derives a token's line by counting the line feeds before it.
 */
#include "jointtrack/token_scanner.h"

#include <algorithm>

namespace jointtrack {

std::size_t TokenScanner::LineOf(std::string_view token) const
{
    // `token` must view into m_text, or this pointer difference is meaningless.
    const auto offset = static_cast<std::size_t>(token.data() - m_text.data());
    return 1 + static_cast<std::size_t>(std::count(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

} // namespace jointtrack
