#pragma once

#include <optional>
#include <string>
#include <utility>

namespace common {

/// Kinds of expected failure of the suite's readers, writers and commands.
enum class StatusCode {
    Ok,
    CannotOpen,     ///< the file is missing or cannot be read
    CannotWrite,    ///< the file (or its temporary) could not be written or renamed
    BadHeader,      ///< a header number is missing or not a number of its kind
    ShortBody,      ///< the file ends before the announced frames are complete
    BadNumber,      ///< a token of the body is not a number
    Malformed,      ///< a number is missing or out of range
    BadFaceIndex,   ///< a mesh face points outside the vertex or normal arrays
    Incomplete,     ///< the file was damaged; what came before the damage was used
    Unrecognized,   ///< the file is not of the kind expected
    FormatError,    ///< the file breaks the rules of its format
    Overflow,       ///< the file holds more than there is room for
    NoVideo,        ///< the command needs a recording that is not loaded
    NoMarkers,      ///< there are no markers to work on
    NotCalibrated,  ///< the command needs a calibrated recording
    RatesDiffer,    ///< the recordings' frame rates do not match
    UnitsDiffer,    ///< one input is in metres, the other in pixels
    NotEnoughData,  ///< the data lack what the computation needs
};

/// How an operation ended. `message` is what the user is told (empty on success); where the
/// message is a fixed text, `detail` names the file and the place.
struct Status {
    Status() = default;
    Status(StatusCode code, std::string message, std::string detail = {})
        : code(code), message(std::move(message)), detail(std::move(detail))
    {
    }

    StatusCode code = StatusCode::Ok;
    std::string message;
    std::string detail;

    bool ok() const { return code == StatusCode::Ok; }
    explicit operator bool() const { return ok(); }
};

/// A reader's answer: no value when the input was refused; a value with an Ok status when it
/// was read whole; a value holding what came before the damage, with a non-Ok status, when the
/// input was damaged part way.
template <class Value>
struct Outcome {
    std::optional<Value> value;
    Status status;
};

} // namespace common
