#pragma once

#include "labfiles/calibration.h"
#include "labfiles/lab_data.h"

#include "common/status.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace labfiles {

/// Where a stream's pixel track sits: its first video frame and, for metres, its calibration
/// and the image height (lab Y runs up from the bottom row).
struct CsvPlacement {
    std::size_t firstFrame = 0;
    std::optional<Calibration> calibration;
    int imageHeight = 0;
};

/// The text of one stream's CSV (comma-separated, CR LF): the header row "frame,time [s]" and
/// per marker "NAME x [px],NAME y [px]", then "NAME X [m],NAME Y [m]" when calibrated; one row
/// per sample k with the video frame firstFrame + k and the time k / rate. A gap is empty
/// cells. `pixels` holds image coordinates (unit Pixels).
std::string FormatCsv(const LabData& pixels, const CsvPlacement& placement);

common::Status WriteCsvFile(const std::filesystem::path& path, const LabData& pixels, const CsvPlacement& placement);

/// Reads such a CSV: metres (lab X, Y, Z = 0) when every marker has its [m] columns, else
/// pixels. The frame rate comes from the frame and time columns (0 when the file has fewer
/// than two samples). Refuses the whole file on any damage.
common::Outcome<LabData> ParseCsv(std::string_view text, std::string_view source);
common::Outcome<LabData> ReadCsvFile(const std::filesystem::path& path);

} // namespace labfiles
