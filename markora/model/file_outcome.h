#pragma once

#include <string>

namespace markora {

/// How loading or saving one of Markora's files ended. `message` is the fixed text the user is
/// shown (empty on success), `detail` names the file and the place.
struct FileOutcome {
    enum class Code { Ok, CannotOpen, Unrecognized, FormatError, Overflow, CannotWrite, NoVideo, NoMarkers, NotCalibrated, RatesDiffer };

    Code code = Code::Ok;
    std::string message;
    std::string detail;

    explicit operator bool() const { return code == Code::Ok; }
};

} // namespace markora
