#include "labfiles/lab_file.h"

#include "labfiles/c3d_file.h"
#include "labfiles/csv_file.h"
#include "labfiles/trc_file.h"

#include <algorithm>
#include <cctype>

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
