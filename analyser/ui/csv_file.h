#pragma once

#include <string>
#include <vector>

namespace analyser {

/// Writes rows of cells as CSV (UTF-8, CR LF line ends, cells quoted where they need it) through
/// a temporary file in the same folder. An empty text on success, otherwise the message.
std::string WriteCsvFile(const std::string& path, const std::vector<std::vector<std::string>>& rows);

} // namespace analyser
