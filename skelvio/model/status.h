#pragma once

#include <string>
#include <utility>

namespace skelvio {

/// Kinds of expected failure of the model's readers and writers.
enum class StatusCode {
    Ok,
    CannotOpen,     ///< the file is missing or unreadable
    CannotWrite,    ///< the file (or its temporary) could not be written or renamed
    Malformed,      ///< a number is missing or out of range
    BadFaceIndex,   ///< a mesh face points outside the vertex or normal arrays
    Incomplete,     ///< the file was damaged; what came before the damage was used
};

/// Outcome of a file operation: Ok, or a code with a message naming the file and place.
struct Status {
    StatusCode code = StatusCode::Ok;
    std::string message;

    bool ok() const { return code == StatusCode::Ok; }

    static Status Ok() { return {}; }
    static Status Fail(StatusCode code, std::string message) { return {code, std::move(message)}; }
};

} // namespace skelvio
