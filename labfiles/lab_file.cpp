/*
 * Chooses a reader for a marker file by its extension, and can first test whether the file's
 * opening bytes fit that extension. ReadLabFile goes by the extension alone, so a caller that must
 * tell joint-track files apart asks ReadsAsLabFile first.
 */
#include "labfiles/lab_file.h"

#include "labfiles/c3d_file.h"
#include "labfiles/csv_file.h"
#include "labfiles/trc_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>

namespace labfiles {

std::string LowerExtension(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    std::ranges::transform(ext, ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

bool IsLabFile(const std::filesystem::path& path)
{
    const std::string ext = LowerExtension(path);
    return ext == ".trc" || ext == ".c3d" || ext == ".csv";
}

bool ReadsAsLabFile(const std::filesystem::path& path)
{
    if (!IsLabFile(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return true;
    // The first thing each reader checks; the rest of a file that passes is its reader's.
    char start[16] = {};
    // Sixteen bytes cover the longest start compared, the CSV's 14 characters. On a shorter file
    // the read fails but gcount still tells how many bytes came, so the view holds only those.
    in.read(start, sizeof start);
    const std::string_view head(start, static_cast<std::size_t>(in.gcount()));
    const std::string ext = LowerExtension(path);
    if (ext == ".trc")
        return head.starts_with("PathFileType");
    if (ext == ".csv")
        return head.starts_with("frame,time [s]");
    // Only .c3d is left here, as IsLabFile has refused other extensions.
    return head.size() >= 2 && static_cast<unsigned char>(head[1]) == 0x50;
}

common::Outcome<LabData> ReadLabFile(const std::filesystem::path& path, const LabReadOptions& options)
{
    const std::string ext = LowerExtension(path);
    if (ext == ".trc")
        return ReadTrcFile(path);
    if (ext == ".c3d")
        return ReadC3dFile(path, options);
    if (ext == ".csv")
        return ReadCsvFile(path);
    return {std::nullopt, {common::StatusCode::Unrecognized, path.string() + ": not a lab file (.trc, .c3d or .csv)"}};
}

} // namespace labfiles
