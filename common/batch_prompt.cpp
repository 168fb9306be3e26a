/*
 * Answers prompts without a user by writing each one as a line to the stream, while a flag
 * remembers trouble until TakeFailure collects it.
 */
#include "common/batch_prompt.h"

#include <ostream>
#include <utility>

namespace common {
namespace {

// Captions are ASCII; the user's locale plays no part.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

void BatchPrompt::Tell(Icon icon, const std::string& caption, const std::string& text, const std::string& detail)
{
    m_out << Lower(caption) << ": " << text;
    if (!detail.empty())
        m_out << " (" << detail << ")";
    m_out << '\n';
    // The flag is only ever raised here, so a later notice cannot hide an earlier warning.
    if (icon != Icon::Information)
        m_failed = true;
}

bool BatchPrompt::Ask(const std::string& caption, const std::string& question)
{
    m_out << Lower(caption) << ": " << question << " Yes\n";
    return true;
}

// Reading also clears the flag, so each command starts afresh.
bool BatchPrompt::TakeFailure() { return std::exchange(m_failed, false); }

} // namespace common
