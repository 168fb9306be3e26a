#pragma once

#include <optional>
#include <string>
#include <utility>

namespace jointtrack {

enum class StatusCode {
    Ok,
    CannotOpen,   ///< the file could not be opened or read
    BadHeader,    ///< one of the three header numbers is missing or not a number of its kind
    ShortBody,    ///< the file ends before the announced frames are complete
    BadNumber,    ///< a token of the body is not a number
    CannotWrite,  ///< the file could not be written
};

/// Outcome of reading or writing a joint-track file; the message names the file and the place.
struct Status {
    StatusCode code = StatusCode::Ok;
    std::string message;

    bool ok() const { return code == StatusCode::Ok; }
};

/// A reader's answer: no track when the file was refused (cannot open, bad header); a track
/// holding the complete frames, with a non-Ok status, when the body was damaged.
template <class Track>
struct ReadOutcome {
    std::optional<Track> track;
    Status status;
};

} // namespace jointtrack
