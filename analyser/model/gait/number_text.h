#pragma once

#include <charconv>
#include <string>

namespace analyser::cycles {

/// A number as messages show it: the shortest text that reads back as the same value (6, 12.5).
inline std::string NumberText(double value)
{
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

} // namespace analyser::cycles
