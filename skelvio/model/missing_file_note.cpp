/*
 * Gives a note only when the lookup itself succeeded and found nothing there.
 */
#include "skelvio/model/missing_file_note.h"

#include <system_error>

namespace skelvio {

std::string MissingFileNote(const std::filesystem::path& path)
{
    std::error_code ec;
    return !std::filesystem::exists(path, ec) && !ec ? ": the file does not exist" : "";
}

} // namespace skelvio
